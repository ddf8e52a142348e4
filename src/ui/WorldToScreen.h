#pragma once

#include "brask/math/Matrix44.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"

namespace vx {

// The position (relative to the screen rectangle's top-left corner) that centres a window of the
// given size on a world point seen through viewProjection. False, leaving position alone, when the
// point is at or behind the camera or lands too far away for a pixel position: projecting it
// would mirror it or divide by zero.
bool centreOnWorldPoint(const Matrix44& viewProjection, const Vector3& point, const Vector2i& screenSize,
    const Vector2i& windowSize, Vector2i& position);

} // namespace vx
