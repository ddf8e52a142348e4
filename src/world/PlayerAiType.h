#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// The kind of a computer player, written by name under the key "ai". Only "none" (0) is known:
// any other value is written "unknown", and reading any other name leaves the value unchanged.
std::string playerAiTypeName(int32_t ai);
bool parsePlayerAiType(std::string_view name, int32_t& ai);

} // namespace vx
