#pragma once

#include "brask/math/Vector3.h"
#include "brask/math/Vector4.h"

#include <optional>

namespace vx {

// A 4x4 row-major matrix for row vectors (p' = p·M), as the camera and the renderer use for
// view, projection and their product. A default-constructed matrix is the identity.
class Matrix44 {
public:
    constexpr Matrix44() = default;

    static constexpr Matrix44 identity() { return {}; }

    // a·b: applies a first, then b.
    static Matrix44 multiply(const Matrix44& a, const Matrix44& b);
    static Matrix44 transpose(const Matrix44& m);
    // The inverse, or nothing when the determinant is zero.
    static std::optional<Matrix44> invert(const Matrix44& m);

    // Left-handed perspective projection to depth 0 (near) .. 1 (far); fovY is the vertical
    // field of view, aspect the width over the height.
    static Matrix44 perspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
    // Left-handed orthographic projection of a width x height view to depth 0 .. 1.
    static Matrix44 orthoLH(float width, float height, float zNear, float zFar);
    // Left-handed view matrix of an eye looking at `at`.
    static Matrix44 lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);

    Matrix44 operator*(const Matrix44& b) const { return multiply(*this, b); }

    float determinant() const;
    // (p, 1)·M, not divided by w.
    Vector4 transform(const Vector3& p) const;

    constexpr bool operator==(const Matrix44&) const = default;

    float m[4][4] = {
        {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
};

} // namespace vx
