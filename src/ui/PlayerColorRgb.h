#pragma once

#include "brask/math/Vector3i.h"

namespace vx {

// The text colour of a chat or game-log colour number: 0 white, 1 green, 2 magenta, 3 yellow,
// 4 blue, 5 red; black for any other number.
Vector3i playerColorRgb(int index);

} // namespace vx
