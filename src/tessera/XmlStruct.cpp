#include "tessera/XmlStruct.h"

#include "tessera/XmlEscape.h"

#include <algorithm>
#include <cstdint>

namespace vx {

const XmlNode* XmlStruct::find(std::string_view path) const
{
    std::string_view first;
    std::string_view rest;
    if (!splitPath(path, first, rest))
        return nullptr;
    const XmlNode* match = member(first);
    if (!match || rest.empty())
        return match;
    return match->find(rest);
}

namespace {

// Byte-wise name order, deciding most pairs by their first byte without a library call.
bool nameBefore(std::string_view a, std::string_view b)
{
    if (!a.empty() && !b.empty() && a[0] != b[0])
        return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
    return a < b;
}

template <typename Members>
auto firstNotBefore(Members& members, std::string_view name)
{
    return std::lower_bound(members.begin(), members.end(), name,
        [](const auto& entry, std::string_view wanted) { return nameBefore(entry.first, wanted); });
}

} // namespace

const XmlNode* XmlStruct::member(std::string_view name) const
{
    const auto it = firstNotBefore(members, name);
    return it != members.end() && it->first == name ? it->second.get() : nullptr;
}

void XmlStruct::set(std::string name, std::unique_ptr<XmlNode> value)
{
    // Written documents list members in name order: a name after the last one goes to the end
    // without a search.
    if (members.empty() || nameBefore(members.back().first, name)) {
        members.emplace_back(std::move(name), std::move(value));
        return;
    }
    const auto it = firstNotBefore(members, name);
    if (it != members.end() && it->first == name)
        it->second = std::move(value);
    else
        members.emplace(it, std::move(name), std::move(value));
}

void XmlStruct::setAll(std::vector<std::pair<std::string, std::unique_ptr<XmlNode>>> list)
{
    const auto notBefore = [](const auto& a, const auto& b) { return !nameBefore(a.first, b.first); };
    if (std::adjacent_find(list.begin(), list.end(), notBefore) == list.end()) {
        members = std::move(list);
        return;
    }
    // Sorted through their places, so that each entry moves once; of a run of equal names the
    // last written stays.
    std::vector<uint32_t> order(list.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&list](uint32_t a, uint32_t b) { return nameBefore(list[a].first, list[b].first); });
    members.clear();
    members.reserve(list.size());
    for (const uint32_t i : order) {
        if (!members.empty() && members.back().first == list[i].first)
            members.back().second = std::move(list[i].second);
        else
            members.push_back(std::move(list[i]));
    }
}

bool XmlStruct::memberNames(std::vector<std::string>& out) const
{
    for (const auto& entry : members)
        out.push_back(entry.first);
    return true;
}

void XmlStruct::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += "<value><struct>\n";
    for (const auto& [name, value] : members) {
        writeIndent(out, indent + 1);
        out += "<member>\n";
        writeIndent(out, indent + 2);
        out += "<name>";
        // Names are data in some replies (pack names, card codes): escaped like any text.
        appendXmlEscaped(out, name, false);
        out += "</name>\n";
        value->write(out, indent + 2);
        out += '\n';
        writeIndent(out, indent + 1);
        out += "</member>\n";
    }
    writeIndent(out, indent);
    out += "</struct></value>";
}

} // namespace vx
