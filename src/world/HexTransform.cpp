/*
 * Maps hexes to world points with one matrix built from `size`, and points back with its inverse
 * followed by rounding. Both matrices are computed in the constructor, so changing `size` later
 * leaves them as they were.
 */
#include "world/HexTransform.h"

#include <cmath>

namespace vx {

HexTransform::HexTransform(float size) : size(size)
{
    // The angle is held as a float, and so are its cosine and sine (0.49999997 and 0.86602545).
    const float angle = 1.0471976f;
    forward.a = size * std::cos(-angle);
    forward.b = size * std::sin(-angle);
    forward.c = size * std::cos(angle);
    forward.d = size * std::sin(angle);
    forward.tx = 0;
    forward.ty = 0;
    inverse = Matrix32::invert(forward);
}

Vector2 HexTransform::hexToWorld(const HexCoord& hex) const
{
    return forward.transformPoint({static_cast<float>(hex.x), static_cast<float>(hex.y)});
}

HexCoord HexTransform::worldToHex(const Vector2& point) const
{
    const Vector2 axial = inverse.transformPoint(point);
    return HexCoord(roundAxis(axial.x), roundAxis(axial.y));
}

int32_t HexTransform::roundAxis(float value)
{
    const float sign = value < 0 ? -1.0f : 1.0f;
    const float rounded = std::trunc(value + 0.5f * sign);
    if (std::isnan(rounded))
        return 0;
    // A float cannot hold 2147483647 and the nearest value is 2147483648, so equality counts as
    // too large here; -2147483648 is exact and can be cast.
    if (rounded >= 2147483648.0f)
        return INT32_MAX;
    if (rounded < -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

} // namespace vx
