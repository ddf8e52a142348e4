#pragma once

#include "brask/math/Vector2.h"

namespace vx {

// A 2D affine transform of row vectors: (x', y') = (x·a + y·c + tx, x·b + y·d + ty).
// A default-constructed matrix is the identity.
class Matrix32 {
public:
    constexpr Matrix32() = default;
    constexpr Matrix32(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_)
    {
    }

    static constexpr Matrix32 identity() { return {}; }

    // p·first·second: applies `first`, then `second`.
    static Matrix32 multiply(const Matrix32& first, const Matrix32& second);
    // The inverse; a matrix with a zero determinant gives infinities.
    static Matrix32 invert(const Matrix32& m);

    Matrix32 operator*(const Matrix32& o) const { return multiply(*this, o); }

    constexpr Vector2 transformPoint(const Vector2& p) const { return {p.x * a + p.y * c + tx, p.x * b + p.y * d + ty}; }

    constexpr bool operator==(const Matrix32&) const = default;

    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};

} // namespace vx
