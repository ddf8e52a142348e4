#pragma once

#include <cstdint>
#include <string>

namespace vx {

// Vertical placement inside a parent; visualCenter sits a little above the middle.
enum class VJustification : int32_t { none = 0, top = 1, center = 2, visualCenter = 3, bottom = 4 };

// "none", "top", "center", "visualCenter", "bottom"; "none" for any other value.
std::string vjustificationName(VJustification value);
// The value of an exact (case-sensitive) name; false, leaving value alone, for any other text.
bool parseVJustification(const std::string& name, VJustification& value);

} // namespace vx
