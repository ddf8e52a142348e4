#pragma once

#include <cstdint>

namespace vx::dialogkeys {

// The scan codes that confirm and dismiss a dialog.
inline constexpr int32_t escape = 1;
inline constexpr int32_t enter = 28;

} // namespace vx::dialogkeys
