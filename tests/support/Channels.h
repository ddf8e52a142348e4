#pragma once

#include <cstdint>

namespace vx::test {

// The channels of a pixel read back as 0xAARRGGBB.
inline int red(uint32_t argb) { return static_cast<int>(argb >> 16 & 0xff); }
inline int green(uint32_t argb) { return static_cast<int>(argb >> 8 & 0xff); }
inline int blue(uint32_t argb) { return static_cast<int>(argb & 0xff); }

} // namespace vx::test
