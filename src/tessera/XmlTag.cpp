/*
 * Implements a plain element that owns its children. A lookup goes down one path segment per
 * level, each node passing the rest of the path to the matching child, and writing recurses
 * through the same children in the order they were added.
 */
#include "tessera/XmlTag.h"

namespace vx {

XmlTag::XmlTag(std::string tagName) : name(std::move(tagName)) {}

const XmlNode* XmlTag::find(std::string_view path) const
{
    std::string_view first;
    std::string_view rest;
    if (!splitPath(path, first, rest))
        return nullptr;
    // Only the first child of a name is tried.
    for (const auto& child : children) {
        std::string childName;
        // A child that answers no name is passed over, and a match with path left over gives that
        // child's result, even null.
        if (child->getName(childName) && childName == first)
            return rest.empty() ? child.get() : child->find(rest);
    }
    return nullptr;
}

bool XmlTag::getName(std::string& out) const
{
    out = name;
    return true;
}

bool XmlTag::addChild(std::unique_ptr<XmlNode> child)
{
    // Takes ownership; the child must not be null, since find and write dereference each entry.
    children.push_back(std::move(child));
    return true;
}

bool XmlTag::setText(const std::string& newText)
{
    text = newText;
    return true;
}

bool XmlTag::getString(std::string& out) const
{
    out = text;
    return false;
}

void XmlTag::write(std::string& out, int indent) const
{
    writeIndent(out, indent);
    out += '<';
    out += name;
    out += '>';
    out += text;
    out += '\n';
    // The closing tag goes on its own line even when there are no children.
    for (const auto& child : children) {
        child->write(out, indent + 1);
        out += '\n';
    }
    writeIndent(out, indent);
    out += "</";
    out += name;
    out += '>';
}

} // namespace vx
