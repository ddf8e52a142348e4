#include "tessera/XmlStruct.h"

#include "tessera/XmlEscape.h"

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

const XmlNode* XmlStruct::member(std::string_view name) const
{
    const auto it = members.find(name);
    return it == members.end() ? nullptr : it->second.get();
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
