#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"

namespace vx {

// v·R without the translation: directions and normals (not renormalised).
inline Vector3 rotated(const Matrix43& r, const Vector3& v)
{
    return {v.x * r.m[0][0] + v.y * r.m[1][0] + v.z * r.m[2][0], v.x * r.m[0][1] + v.y * r.m[1][1] + v.z * r.m[2][1],
            v.x * r.m[0][2] + v.y * r.m[1][2] + v.z * r.m[2][2]};
}

} // namespace vx
