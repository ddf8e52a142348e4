#pragma once

#include <cstdint>

namespace vx::platform {

// How a text is placed in its rectangle. The numbers are those the engine's callers and the
// headless record use for text formats.
namespace TextFlags {
inline constexpr uint32_t Left = 0x0;
inline constexpr uint32_t Center = 0x1;
inline constexpr uint32_t Right = 0x2;
inline constexpr uint32_t VCenter = 0x4;
inline constexpr uint32_t WordBreak = 0x10;
// Only measure: the layout's bounds are the text's box, nothing is drawn.
inline constexpr uint32_t CalcRect = 0x400;
} // namespace TextFlags

} // namespace vx::platform
