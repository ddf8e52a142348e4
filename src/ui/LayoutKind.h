#pragma once

#include <cstdint>
#include <string>

namespace vx {

// How a layout window places its children: not at all, in a grid of equal cells filled row by
// row, in one row, or in one column.
enum class LayoutKind : int32_t { none = 0, tile = 1, horizontal = 2, vertical = 3 };

// "none", "tile", "horizontal", "vertical"; "unknown" for any other value.
std::string layoutToString(LayoutKind value);
// The value of an exact (case-sensitive) name; false, leaving value alone, for any other text.
bool layoutFromString(const std::string& name, LayoutKind& value);

} // namespace vx
