#pragma once

#include "tessera/TesseraReceiver.h"
#include "tessera/XmlNode.h"
#include "tessera/XmlStruct.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// Shared pieces of the call and push classes: where a reply keeps its value, typed reads that
// fail on a missing node or another kind, parameter building and reporting to a receiver.

// The single returned (or pushed) value, at "params.param.value"; null when the body has none.
const XmlNode* replyValue(const XmlNode& root);

// Typed reads of one node; false, and `out` unchanged, for a null node or another kind.
bool readInt(const XmlNode* node, int32_t& out);
bool readText(const XmlNode* node, std::string& out);
bool readBytes(const XmlNode* node, std::string& out);
// The node as a struct, or null.
const XmlStruct* asStruct(const XmlNode* node);
// True for an array; `count` gets its size.
bool readList(const XmlNode* node, int& count);

// Members of a struct value that a request carries.
void addInt(XmlStruct& s, std::string name, int32_t value);
void addBool(XmlStruct& s, std::string name, bool value);
void addString(XmlStruct& s, std::string name, const std::string& value);
void addBytes(XmlStruct& s, std::string name, const std::string& bytes);
void addIntList(XmlStruct& s, std::string name, const std::vector<int>& values);

// The positional parameters of a request.
std::vector<std::unique_ptr<XmlNode>> noParams();

// Calls the operation on the receiver when there is one.
template <class... Op, class... Args>
void tell(const std::shared_ptr<TesseraReceiver>& receiver, void (TesseraReceiver::*op)(Op...), Args&&... args)
{
    if (receiver)
        ((*receiver).*op)(std::forward<Args>(args)...);
}

// For parseReply: the call writes its reply to standard output before reading it.
inline constexpr bool echoed = true;

// The value reader of a reply that carries nothing: tells the operation.
inline auto reportOnly(const std::shared_ptr<TesseraReceiver>& listener, void (TesseraReceiver::*op)())
{
    return [&listener, op](const XmlNode&) { tell(listener, op); };
}

// The value reader of a reply that is one int (required): keeps it in `value` and tells it.
inline auto readIntReply(
    int32_t& value, const std::shared_ptr<TesseraReceiver>& listener, void (TesseraReceiver::*op)(int))
{
    return [&value, &listener, op](const XmlNode& root) {
        if (!readInt(replyValue(root), value))
            return false;
        tell(listener, op, value);
        return true;
    };
}

// The fault reporter of parseReply for an error operation.
inline auto faultTo(void (TesseraReceiver::*op)(int, const std::string&))
{
    return [op](TesseraReceiver& to, int code, const std::string& text) { (to.*op)(code, text); };
}

} // namespace vx
