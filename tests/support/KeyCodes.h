#pragma once

#include <cstdint>

namespace vx::test {

// Scan codes of the keys the tests press.
inline constexpr int32_t escapeKey = 1;
inline constexpr int32_t tabKey = 15;
inline constexpr int32_t enterKey = 28;

} // namespace vx::test
