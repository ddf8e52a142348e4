#pragma once

#include <cstdint>
#include <string>

namespace vx {

// Horizontal placement inside a parent (windows, fonts, layouts, list columns).
enum class Justification : int32_t { none = 0, left = 1, center = 2, right = 3 };

// "none", "left", "center", "right"; "unknown" for any other value.
std::string justificationName(Justification value);
// The value of an exact (case-sensitive) name; false, leaving value alone, for any other text.
bool parseJustification(const std::string& name, Justification& value);

} // namespace vx
