#pragma once

#include "brask/math/Vector3.h"

namespace vx {

// A rotation for animation, w first. A default-constructed quaternion is the identity.
class Quaternion {
public:
    constexpr Quaternion() = default;
    constexpr Quaternion(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}

    // Rotation by `angle` about a unit `axis`; an axis whose length is off by 0.01 or more fails
    // an assertion and the quaternion is still built from it.
    void setAxisAngle(const Vector3& axis, float angle);
    // From yaw (x), pitch (y) and roll (z), the angles of Matrix43::setRotationFromAngles.
    void setEuler(const Vector3& angles);
    Vector3 toEuler() const;
    // The rotation angle, 0 .. 2π.
    float angle() const;
    // The rotation axis; (1, 0, 0) when there is no rotation.
    Vector3 axis() const;

    constexpr Quaternion operator+(const Quaternion& o) const { return {w + o.w, x + o.x, y + o.y, z + o.z}; }
    constexpr Quaternion operator-() const { return {-w, -x, -y, -z}; }
    constexpr Quaternion operator*(float s) const { return {w * s, x * s, y * s, z * s}; }
    constexpr bool operator==(const Quaternion&) const = default;

    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

constexpr float dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }

} // namespace vx
