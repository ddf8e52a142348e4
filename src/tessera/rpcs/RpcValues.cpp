/*
 * Gives the call and push classes one way to read and build XML-RPC values. A read goes from
 * replyValue to a typed read that refuses a null node, so callers can chain a lookup and a read
 * with no check between them. The add functions wrap a C++ value in a new node and hand its
 * ownership to the struct.
 */
#include "tessera/rpcs/RpcValues.h"

#include "tessera/XmlArray.h"
#include "tessera/XmlBase64.h"
#include "tessera/XmlBool.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlString.h"

namespace vx {

const XmlNode* replyValue(const XmlNode& root) { return root.find("params.param.value"); }

bool readInt(const XmlNode* node, int32_t& out) { return node && node->getInt(out); }

bool readText(const XmlNode* node, std::string& out)
{
    // A tag copies its text even when it answers false: read into a scratch copy.
    std::string text;
    if (!node || !node->getString(text))
        return false;
    out = std::move(text);
    return true;
}

bool readBytes(const XmlNode* node, std::string& out) { return node && node->getBase64(out); }

// The cast gives null for a null node and for a node of another class, so one test covers both.
const XmlStruct* asStruct(const XmlNode* node) { return dynamic_cast<const XmlStruct*>(node); }

// A null node stops before size is called, so count keeps the caller's value.
bool readList(const XmlNode* node, int& count) { return node && node->size(count); }

void addInt(XmlStruct& s, std::string name, int32_t value) { s.set(std::move(name), std::make_unique<XmlInt>(value)); }

void addBool(XmlStruct& s, std::string name, bool value) { s.set(std::move(name), std::make_unique<XmlBool>(value)); }

void addString(XmlStruct& s, std::string name, const std::string& value)
{
    s.set(std::move(name), std::make_unique<XmlString>(value));
}

void addBytes(XmlStruct& s, std::string name, const std::string& bytes)
{
    s.set(std::move(name), std::make_unique<XmlBase64>(bytes, false));
}

void addIntList(XmlStruct& s, std::string name, const std::vector<int>& values)
{
    auto list = std::make_unique<XmlArray>();
    for (const int value : values)
        list->add(std::make_unique<XmlInt>(value));
    // An empty vector still sets the member, as an array without entries.
    s.set(std::move(name), std::move(list));
}

std::vector<std::unique_ptr<XmlNode>> noParams() { return {}; }

} // namespace vx
