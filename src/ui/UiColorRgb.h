#pragma once

#include "brask/math/Vector3i.h"

namespace vx {

// The text colour of a list-view cell's colour index: 0 white, 1 blue, 2 red, 3 green, 4 cyan,
// 5 black. False, leaving rgb alone, for any other index.
bool uiColorRgb(int index, Vector3i& rgb);

} // namespace vx
