/*
 * General 4x4 matrices for row vectors, with projection and view builders for a left-handed system
 * whose depth runs from 0 to 1. Determinant and inverse share one set of 2x2 minors, so the two
 * cannot disagree about whether a matrix is singular. Transforming a point gives a homogeneous
 * result, and the division by w is left to the caller.
 */
#include "brask/math/Matrix44.h"

#include <cmath>

namespace vx {

Matrix44 Matrix44::multiply(const Matrix44& a, const Matrix44& b)
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

Matrix44 Matrix44::transpose(const Matrix44& m)
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m.m[j][i];
    return r;
}

namespace {

// The 2x2 minors of rows 0-1 and of rows 2-3 that the cofactor expansion of a 4x4 matrix shares.
struct Minors {
    // Indexed by column pair in the order 01, 02, 03, 12, 13, 23; c follows the same order for
    // rows 2 and 3.
    float s[6];
    float c[6];

    explicit Minors(const float (&m)[4][4])
    {
        s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
        s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
        s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
        s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
        s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
        s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
        c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
        c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
        c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
        c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
        c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
        c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    }

    float determinant() const
    {
        // Each minor is paired with the one on the two remaining columns, so the indices add up to
        // 5: s[0] on columns 0 and 1 goes with c[5] on columns 2 and 3.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

} // namespace

float Matrix44::determinant() const
{
    return Minors(m).determinant();
}

std::optional<Matrix44> Matrix44::invert(const Matrix44& src)
{
    const Minors n(src.m);
    const float det = n.determinant();
    // Only an exact zero is refused; a nearly singular matrix is still inverted and can give very
    // large elements.
    if (det == 0.0f)
        return std::nullopt;
    const float k = 1.0f / det;
    const auto& m = src.m;
    const float* s = n.s;
    const float* c = n.c;
    Matrix44 r;
    // The adjugate over the determinant. Result columns 0 and 1 use the minors of rows 2-3,
    // columns 2 and 3 those of rows 0-1, so the order and signs of the minors must stay in step
    // with Minors.
    r.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * k;
    r.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * k;
    r.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * k;
    r.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * k;
    r.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * k;
    r.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * k;
    r.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * k;
    r.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * k;
    r.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * k;
    r.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * k;
    r.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * k;
    r.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * k;
    r.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * k;
    r.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * k;
    r.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * k;
    r.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * k;
    return r;
}

Matrix44 Matrix44::perspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    const float yScale = 1.0f / std::tan(fovY / 2.0f);
    // With zNear 1 and zFar 5, depth is 1.25 and the offset -1.25: z = 1 gives 0, and z = 5 gives
    // 5, which is 1 after division by w = 5. The two distances must differ.
    const float depth = zFar / (zFar - zNear);
    Matrix44 r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    r.m[2][2] = depth;
    // Copies the view depth into w, which makes the later division shrink distant things; m[3][3]
    // is 0 so that nothing is added to it.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * depth;
    r.m[3][3] = 0.0f;
    return r;
}

Matrix44 Matrix44::orthoLH(float width, float height, float zNear, float zFar)
{
    Matrix44 r;
    r.m[0][0] = 2.0f / width;
    r.m[1][1] = 2.0f / height;
    // Depth is linear here: for a range of 1 to 5 the scale is 0.25 and the offset -0.25, taking 1
    // to 0 and 5 to 1.
    r.m[2][2] = 1.0f / (zFar - zNear);
    r.m[3][2] = zNear / (zNear - zFar);
    return r;
}

Matrix44 Matrix44::lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    const Vector3 zAxis = (at - eye).normalized();
    // `up` must not be parallel to the view direction, or the cross product is zero and has no
    // direction. yAxis needs no normalising, being the product of two perpendicular unit vectors.
    const Vector3 xAxis = cross(up, zAxis).normalized();
    const Vector3 yAxis = cross(zAxis, xAxis);
    Matrix44 r;
    const Vector3 axes[3] = {xAxis, yAxis, zAxis};
    for (int j = 0; j < 3; ++j) {
        r.m[0][j] = axes[j].x;
        r.m[1][j] = axes[j].y;
        r.m[2][j] = axes[j].z;
        // The axes stand in columns, so each dot product with the eye, negated, moves the eye to
        // the origin of the view.
        r.m[3][j] = -dot(axes[j], eye);
    }
    return r;
}

Vector4 Matrix44::transform(const Vector3& p) const
{
    Vector4 r;
    float* out[4] = {&r.x, &r.y, &r.z, &r.w};
    // The point's fourth component is taken as 1, so row 3 is added whole.
    for (int j = 0; j < 4; ++j)
        *out[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j];
    return r;
}

} // namespace vx
