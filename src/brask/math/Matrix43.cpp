#include "brask/math/Matrix43.h"

#include "brask/Assert.h"
#include "brask/math/Matrix44.h"

#include <cmath>
#include <numbers>

namespace vx {

Matrix43 Matrix43::multiply(const Matrix43& a, const Matrix43& b)
{
    Matrix43 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            if (i == 3)
                r.m[i][j] += b.m[3][j];
        }
    }
    return r;
}

float Matrix43::determinant() const
{
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

Matrix43 Matrix43::invert(const Matrix43& s)
{
    const float det = s.determinant();
    ASSERT(std::fabs(det) > 1e-6f, "matrix cannot be inverted: determinant %g", static_cast<double>(det));
    const float k = 1.0f / det;
    const auto& m = s.m;
    Matrix43 r;
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
    r.m[3][0] = r.m[3][1] = r.m[3][2] = 0.0f;
    r.setTranslation(-r.transformPoint(s.translation()));
    return r;
}

Matrix43 Matrix43::makeView(const Vector3& eye, const Matrix43& rotation)
{
    Matrix43 r = rotation;
    r.setTranslation({0.0f, 0.0f, 0.0f});
    r.setTranslation(-r.transformPoint(eye));
    return r;
}

Vector3 Matrix43::transformPoint(const Vector3& p) const
{
    return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
        p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
        p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

void Vector3::transform(const Matrix43& m)
{
    *this = m.transformPoint(*this);
}

Matrix44 Matrix43::toMatrix4x4() const
{
    Matrix44 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][j];
        r.m[i][3] = i == 3 ? 1.0f : 0.0f;
    }
    return r;
}

Vector3 Matrix43::scale() const
{
    return {row(0).length(), row(1).length(), row(2).length()};
}

Matrix43 Matrix43::transposedRotation() const
{
    Matrix43 r = *this;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

void Matrix43::setRotationY(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    setRow(0, {c, 0.0f, -s});
    setRow(1, {0.0f, 1.0f, 0.0f});
    setRow(2, {s, 0.0f, c});
    setTranslation({0.0f, 0.0f, 0.0f});
}

void Matrix43::setRotationFromAngles(const Vector3& angles)
{
    const float sx = std::sin(angles.x), cx = std::cos(angles.x);
    const float sy = std::sin(angles.y), cy = std::cos(angles.y);
    const float sz = std::sin(angles.z), cz = std::cos(angles.z);
    setRow(0, {cx * cz + sx * sy * sz, sx * sy * cz - cx * sz, sx * cy});
    setRow(1, {sz * cy, cz * cy, -sy});
    setRow(2, {cx * sy * sz - sx * cz, sx * sz + cx * sy * cz, cx * cy});
}

Vector3 Matrix43::toEuler() const
{
    const float s = -m[1][2];
    if (std::fabs(s) > 0.999999f)
        return {std::atan2(-m[2][0], m[0][0]), std::numbers::pi_v<float> / 2.0f * s, 0.0f};
    return {std::atan2(m[0][2], m[2][2]), std::asin(s), std::atan2(m[1][0], m[1][1])};
}

} // namespace vx
