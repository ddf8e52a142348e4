#pragma once

#include <cstdint>

namespace vx {

// Three integers.
struct Vector3i {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3i operator+(const Vector3i& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3i operator-(const Vector3i& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3i operator-() const { return {-x, -y, -z}; }
    constexpr Vector3i operator*(int32_t s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3i& operator+=(const Vector3i& o) { return *this = *this + o; }
    constexpr Vector3i& operator-=(const Vector3i& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3i&) const = default;
};

} // namespace vx
