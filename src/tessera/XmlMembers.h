#pragma once

#include "tessera/XmlNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Typed reads of one member of a struct value. Each answers false and leaves `out` alone when
// the node is null, the member is missing or it holds another type.
bool memberInt(const XmlNode* node, std::string_view name, int32_t& out);
bool memberBool(const XmlNode* node, std::string_view name, bool& out);
bool memberFloat(const XmlNode* node, std::string_view name, float& out);
bool memberString(const XmlNode* node, std::string_view name, std::string& out);
bool memberTime(const XmlNode* node, std::string_view name, int64_t& out);

// The member, or null when the node is null or has no such member.
const XmlNode* memberNode(const XmlNode* node, std::string_view name);

// True when the node is an array; `count` gets its size.
bool arraySize(const XmlNode* node, int& count);

} // namespace vx
