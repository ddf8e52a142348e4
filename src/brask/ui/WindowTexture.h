#pragma once

#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "brask/ui/WindowVisual.h"

#include <memory>
#include <string>

namespace vx {

// Maps a texture, or a rectangle cut out of it, onto its window: stretched, or one texel per
// pixel from the texture's centre, optionally scrolling. Named textures share one "uitexture"
// material per (texture, scroll speed); a texture rendered at run time ("__dynamic") gets a
// material of its own.
class WindowTexture : public WindowVisual {
    VX_PERSISTABLE(WindowTexture)

public:
    static constexpr const char* dynamicTextureName = "__dynamic";

    static void bindFields(ObjectBinder<WindowTexture>& b);

    void resize(const Vector2i& screenSize, const platform::Rect& windowRect) override;
    bool preRestore() override;
    bool onRestored() override;

    // A named texture from the texture library, with the shared material of it.
    void setTexture(const std::string& name);
    // The source rectangle in texels (right and bottom just outside it).
    void setSourceRect(const platform::Rect& rect);
    // Recomputes textureMatrix from dim, the source rectangle or the one-to-one mapping; true
    // when a source rectangle was applied.
    bool updateTextureMatrix();

    bool mapOneToOne = false;
    Vector2i windowSize;
    // Width and height of the whole texture in texels; not positive: the whole texture is
    // stretched over the window.
    Vector2i dim;
    Vector2i position;
    Vector2i sourceEnd;
    Vector2i size;
    std::string texture;
    Vector2 scrollSpeed;
};

} // namespace vx
