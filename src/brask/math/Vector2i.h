#pragma once

#include <cstdint>

namespace vx {

// A pair of integers: grid sizes and positions, and the rates of the world model written as
// (numerator, denominator).
struct Vector2i {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    constexpr Vector2i operator+(const Vector2i& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2i operator-(const Vector2i& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2i operator-() const { return {-x, -y}; }
    constexpr Vector2i operator*(int32_t s) const { return {x * s, y * s}; }
    constexpr Vector2i& operator+=(const Vector2i& o) { return *this = *this + o; }
    constexpr Vector2i& operator-=(const Vector2i& o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2i&) const = default;
};

} // namespace vx
