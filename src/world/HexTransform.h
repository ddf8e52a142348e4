#pragma once

#include "brask/math/Matrix32.h"
#include "brask/math/Vector2.h"
#include "world/HexCoord.h"

namespace vx {

// Converts between hexes and the flat world plane, where neighbouring hex centres are `size`
// apart and direction 1 points along +x.
class HexTransform {
public:
    explicit HexTransform(float size);

    Vector2 hexToWorld(const HexCoord& hex) const;
    // Rounds the fractional axial coordinates one axis at a time, so a point near a hex corner
    // may land in a neighbouring hex.
    HexCoord worldToHex(const Vector2& point) const;

    // Half away from zero (-0.0 counts as positive), truncated toward zero. Values beyond the
    // int32 range are held at its ends, NaN gives 0.
    static int32_t roundAxis(float value);

    float size;
    Matrix32 inverse;
    Matrix32 forward;
};

} // namespace vx
