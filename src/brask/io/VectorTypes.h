#pragma once

#include <cstdint>

// Stand-ins for the math types until src/brask/math lands; replaced by its headers then.
namespace vx {

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};
struct Vector2i {
    int32_t x = 0, y = 0;
    bool operator==(const Vector2i&) const = default;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};
struct Vector3i {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const Vector3i&) const = default;
};
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

} // namespace vx
