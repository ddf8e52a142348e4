#pragma once

#include "brask/math/Matrix43.h"

namespace vx {

class DrawableBase;
class Effect;

// One submission to the renderer: what to draw, which of its parts, with which material, where,
// in which layer and how far away.
struct DrawItem {
    DrawableBase* drawable = nullptr;
    int part = 0;                // handed back to the drawable's render
    Effect* effect = nullptr;    // never null once queued
    Matrix43 world;
    Matrix43 textureTransform;   // the effect's "TexMat"
    int layer = 0;               // RenderType
    float depth = 0.0f;          // smaller is nearer
    bool changing = false;       // changes alone from frame to frame (Renderer::changingItems)
};

} // namespace vx
