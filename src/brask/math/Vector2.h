#pragma once

#include <cmath>

namespace vx {

// A point or direction in the plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }

    // Scales to unit length; a zero vector is left unchanged.
    void normalize()
    {
        const float sq = lengthSquared();
        if (sq > 0.0f)
            *this *= 1.0f / std::sqrt(sq);
    }
    Vector2 normalized() const
    {
        Vector2 v = *this;
        v.normalize();
        return v;
    }
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

} // namespace vx
