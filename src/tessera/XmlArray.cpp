/*
 * Holds the elements of an array value in order and answers reads by index, by count or as a list
 * of strings.
 */
#include "tessera/XmlArray.h"

namespace vx {

bool XmlArray::getStrings(std::vector<std::string>& out) const
{
    out.clear();
    // Elements are dereferenced unchecked, so add must not be given a null.
    for (const auto& element : elements) {
        std::string text;
        if (!element->getString(text))
            return false;
        out.push_back(std::move(text));
    }
    return true;
}

bool XmlArray::size(int& out) const
{
    // An empty array still answers true with 0, which tells it from a node that is no array.
    out = static_cast<int>(elements.size());
    return true;
}

const XmlNode* XmlArray::at(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= elements.size())
        return nullptr;
    return elements[static_cast<size_t>(index)].get();
}

void XmlArray::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += "<value><array><data>\n";
    for (const auto& element : elements) {
        // Elements get the array's own indent, not a deeper one.
        element->write(out, indent);
        out += '\n';
    }
    writeIndent(out, indent);
    out += "</data></array></value>";
}

} // namespace vx
