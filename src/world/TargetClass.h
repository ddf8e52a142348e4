#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// A unit's target preference when several targets are in range (key "ai").
enum class TargetClass : int32_t {
    Normal = 0,
    AntiAir = 1,
};

// "normal" for 0, "antiair" for 1, "unknown" otherwise.
std::string targetClassName(TargetClass value);
// "normal" or "antiair"; any other text answers false with value untouched.
bool parseTargetClass(std::string_view name, TargetClass& value);

} // namespace vx
