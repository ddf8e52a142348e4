/*
 * Reads typed members of a struct value for the record readers. Each read finds the member through
 * memberNode, which absorbs a null node, and then calls the getter of the wanted type; a node of
 * another class answers false through the base class. Missing and mistyped members thus look
 * alike, and a caller that must tell them apart asks memberNode first.
 */
#include "tessera/XmlMembers.h"

namespace vx {

const XmlNode* memberNode(const XmlNode* node, std::string_view name)
{
    return node ? node->find(name) : nullptr;
}

bool memberInt(const XmlNode* node, std::string_view name, int32_t& out)
{
    const XmlNode* m = memberNode(node, name);
    return m && m->getInt(out);
}

bool memberBool(const XmlNode* node, std::string_view name, bool& out)
{
    const XmlNode* m = memberNode(node, name);
    return m && m->getBool(out);
}

bool memberFloat(const XmlNode* node, std::string_view name, float& out)
{
    const XmlNode* m = memberNode(node, name);
    return m && m->getFloat(out);
}

bool memberString(const XmlNode* node, std::string_view name, std::string& out)
{
    const XmlNode* m = memberNode(node, name);
    if (!m)
        return false;
    // A tag copies its text even when it answers false: read into a scratch copy.
    std::string text;
    if (!m->getString(text))
        return false;
    out = std::move(text);
    return true;
}

bool memberTime(const XmlNode* node, std::string_view name, int64_t& out)
{
    const XmlNode* m = memberNode(node, name);
    return m && m->getDateTime(out);
}

bool arraySize(const XmlNode* node, int& count)
{
    // An empty array is true with count 0; a null node leaves count as it was.
    return node && node->size(count);
}

} // namespace vx
