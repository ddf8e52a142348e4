/*
 * Gives the node classes their default behaviour: a getter that a class does not override refuses,
 * so callers can ask any node for any type without knowing its class. Two helpers for paths and
 * indentation stand beside it.
 */
#include "tessera/XmlNode.h"

namespace vx {

const XmlNode* XmlNode::find(std::string_view) const { return nullptr; }
bool XmlNode::getName(std::string&) const { return false; }
bool XmlNode::addChild(std::unique_ptr<XmlNode>) { return false; }
bool XmlNode::setText(const std::string&) { return false; }
bool XmlNode::getInt(int32_t&) const { return false; }
bool XmlNode::getFloat(float&) const { return false; }
bool XmlNode::getDateTime(int64_t&) const { return false; }
bool XmlNode::getBool(bool&) const { return false; }
bool XmlNode::getString(std::string&) const { return false; }
bool XmlNode::getStrings(std::vector<std::string>&) const { return false; }
bool XmlNode::size(int&) const { return false; }
bool XmlNode::getBase64(std::string&) const { return false; }
const XmlNode* XmlNode::at(int) const { return nullptr; }
bool XmlNode::memberNames(std::vector<std::string>&) const { return false; }
// A class without its own write adds nothing to the output.
void XmlNode::write(std::string&, int) const {}

// " params.param.value" gives "params" and "param.value"; "params" and "params." both give an
// empty rest. On false neither output is touched.
bool splitPath(std::string_view path, std::string_view& first, std::string_view& rest)
{
    const size_t start = path.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return false;
    path.remove_prefix(start);
    const size_t dot = path.find('.');
    if (dot == std::string_view::npos) {
        first = path;
        rest = {};
    } else {
        first = path.substr(0, dot);
        rest = path.substr(dot + 1);
    }
    return true;
}

void writeIndent(std::string& out, int indent)
{
    // The test also keeps a negative level from becoming a huge count in the cast.
    if (indent > 0)
        out.append(static_cast<size_t>(indent) * 2, ' ');
}

} // namespace vx
