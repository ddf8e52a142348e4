#include "brask/math/Quaternion.h"

#include "brask/Assert.h"

#include <cmath>
#include <numbers>

namespace vx {

void Quaternion::setAxisAngle(const Vector3& axis, float angle)
{
    const float length = axis.length();
    ASSERT(std::fabs(length - 1.0f) < 0.01f, "rotation axis of length %g is not a unit vector", static_cast<double>(length));
    const float s = std::sin(angle / 2.0f);
    w = std::cos(angle / 2.0f);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
}

void Quaternion::setEuler(const Vector3& angles)
{
    const float sx = std::sin(angles.x / 2.0f), cx = std::cos(angles.x / 2.0f);
    const float sy = std::sin(angles.y / 2.0f), cy = std::cos(angles.y / 2.0f);
    const float sz = std::sin(angles.z / 2.0f), cz = std::cos(angles.z / 2.0f);
    w = cx * cy * cz + sx * sy * sz;
    x = -(cx * sy * cz + sx * cy * sz);
    y = cx * sy * sz - sx * cy * cz;
    z = sx * sy * cz - cx * cy * sz;
}

Vector3 Quaternion::toEuler() const
{
    const float s = -2.0f * (x * w + z * y);
    if (std::fabs(s) > 0.9999f)
        return {std::atan2(-x * z - w * y, 0.5f - y * y - z * z), std::numbers::pi_v<float> / 2.0f * s, 0.0f};
    return {std::atan2(x * z - w * y, 0.5f - x * x - y * y), std::asin(s), std::atan2(x * y - w * z, 0.5f - x * x - z * z)};
}

float Quaternion::angle() const
{
    if (w <= -1.0f)
        return 2.0f * std::numbers::pi_v<float>;
    if (w >= 1.0f)
        return 0.0f;
    return 2.0f * std::acos(w);
}

Vector3 Quaternion::axis() const
{
    const float s = 1.0f - w * w;
    if (s <= 0.0f)
        return {1.0f, 0.0f, 0.0f};
    return Vector3(x, y, z) / std::sqrt(s);
}

} // namespace vx
