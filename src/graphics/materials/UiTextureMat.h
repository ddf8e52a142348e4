#pragma once

#include "brask/math/Vector2.h"
#include "graphics/materials/UiTextureMaterial.h"

namespace vx {

class UiTextureDef;

// Draws a window's texture, its texture coordinates scrolling, with the effect "uitexture".
// Made by the cache from a definition, or directly for a window that renders its own texture:
// that one is owned by the window, outside any cache, and loads its effect when first drawn.
class UiTextureMat : public UiTextureMaterial {
public:
    explicit UiTextureMat(const UiTextureDef& definition);
    UiTextureMat(TextureCreator* source, const Vector2& scrollSpeed) : UiTextureMaterial({}, source), scrollSpeed(scrollSpeed) {}

    std::string effectName() const override { return "uitexture"; }
    // "tex0" when the effect has it (the held texture; none: false), then "scrollSpeed" as two
    // floats when the effect has it. An effect with neither is no failure.
    bool setParameters() override;
    // The texture scrolls with the time only at a speed: a still one need not be drawn again.
    bool drawsWithTime() const override { return scrollSpeed.x != 0.0f || scrollSpeed.y != 0.0f; }

    Vector2 scrollSpeed;
};

} // namespace vx
