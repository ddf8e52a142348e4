#pragma once

#include "platform/Rect.h"

namespace vx::test {

// The screens the toolkit's tests lay their windows out on.
inline const platform::Rect screen{0, 0, 800, 600};
inline const platform::Rect smallScreen{0, 0, 640, 480};

} // namespace vx::test
