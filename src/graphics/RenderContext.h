#pragma once

#include "brask/math/Matrix44.h"
#include "brask/math/Vector3.h"
#include "platform/Rect.h"

#include <optional>

namespace vx {

// What every effect and the window tree are handed once per frame: the camera's matrices, the eye,
// the light direction, the engine clock's running time and the pixels drawn.
struct RenderContext {
    Matrix44 view;
    Matrix44 projection;
    Matrix44 viewProjection; // view × projection
    Vector3 eye;
    Vector3 light;
    float time = 0.0f; // seconds
    // The back buffer's size in pixels.
    float width = 0.0f;
    float height = 0.0f;
    // While a frame is drawn again over a region of the back buffer alone (pixels, rows from the
    // top): a draw that cannot reach it may be left out.
    std::optional<platform::Rect> region;
};

} // namespace vx
