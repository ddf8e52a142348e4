#pragma once

#include "brask/math/Matrix44.h"
#include "brask/math/Vector3.h"

namespace vx {

// What every effect and the window tree are handed once per frame: the camera's matrices, the eye,
// the light direction and the engine clock's running time.
struct RenderContext {
    Matrix44 view;
    Matrix44 projection;
    Matrix44 viewProjection; // view × projection
    Vector3 eye;
    Vector3 light;
    float time = 0.0f; // seconds
};

} // namespace vx
