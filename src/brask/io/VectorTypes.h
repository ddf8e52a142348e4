#pragma once

#include <cstdint>

// Stand-ins for the math types until src/brask/math lands; replaced by its headers then.
namespace vx {

struct Vector2 {
    float x = 0, y = 0;
};
struct Vector2i {
    int32_t x = 0, y = 0;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
};
struct Vector3i {
    int32_t x = 0, y = 0, z = 0;
};
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

} // namespace vx
