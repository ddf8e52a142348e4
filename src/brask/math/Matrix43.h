#pragma once

#include "brask/math/Vector3.h"

namespace vx {

class Matrix44;

// The affine transform of every world object: a 3x3 part R in rows 0 to 2 and a translation t in
// row 3. Points are row vectors, p' = p·R + t, so products read left to right in the order the
// transforms apply. A default-constructed matrix is the identity.
class Matrix43 {
public:
    constexpr Matrix43() = default;

    static constexpr Matrix43 identity() { return {}; }

    // a·b: applies a first, then b.
    static Matrix43 multiply(const Matrix43& a, const Matrix43& b);
    // The inverse of an affine matrix. One whose 3x3 part is flat or nearly so (a determinant of
    // magnitude 1e-6 or less, a bone scaled to 0) gets its pseudo-inverse: a point is taken back
    // to the nearest point the matrix reaches, the flattened directions to 0.
    static Matrix43 invert(const Matrix43& m);
    // The view matrix of a camera at `eye` whose world-to-view rotation is the 3x3 part of `rotation`.
    static Matrix43 makeView(const Vector3& eye, const Matrix43& rotation);

    Matrix43 operator*(const Matrix43& b) const { return multiply(*this, b); }

    Vector3 transformPoint(const Vector3& p) const;
    // The 4x4 form with last column (0, 0, 0, 1), for projections and the renderer.
    Matrix44 toMatrix4x4() const;

    float determinant() const;
    // The lengths of rows 0, 1 and 2.
    Vector3 scale() const;
    // The same matrix with the 3x3 part transposed (the inverse of a pure rotation).
    Matrix43 transposedRotation() const;

    // Rotation about the vertical axis by `angle`; the translation becomes zero.
    void setRotationY(float angle);
    // Writes the 3x3 part from yaw about Y (x), pitch about X (y) and roll about Z (z): the
    // world-to-view rotation of a camera with those angles. The translation is untouched.
    void setRotationFromAngles(const Vector3& angles);
    // The angles that setRotationFromAngles would take to build this 3x3 part.
    Vector3 toEuler() const;

    Vector3 row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }
    void setRow(int i, const Vector3& v)
    {
        m[i][0] = v.x;
        m[i][1] = v.y;
        m[i][2] = v.z;
    }
    Vector3 translation() const { return row(3); }
    void setTranslation(const Vector3& t) { setRow(3, t); }

    constexpr bool operator==(const Matrix43&) const = default;

    float m[4][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
};

} // namespace vx
