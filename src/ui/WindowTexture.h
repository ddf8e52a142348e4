#pragma once

#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "ui/WindowVisual.h"

#include <memory>
#include <string>

namespace vx {

class TextureCreator;
class UiTextureMat;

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
    // Disabled: the "uitexturedisabled" look of the same texture; enabled: back to "uitexture"
    // with the scroll speed. A dynamic texture has no disabled look and keeps its own material.
    void setDisabled(bool disabled) override;
    bool preRestore() override;
    bool onRestored() override;

    // A named texture from the texture library, with the shared material of it.
    void setTexture(const std::string& name);
    // A texture that source renders at run time, drawn through a material of this visual's own.
    void setDynamicTexture(TextureCreator* source);
    // The source rectangle in texels (right and bottom just outside it).
    void setSourceRect(const platform::Rect& rect);
    // Recomputes textureMatrix from dim, the source rectangle or the one-to-one mapping; true
    // when a source rectangle was applied.
    bool updateTextureMatrix();

    // Whether the material is this visual's own (a dynamic texture).
    bool ownsMaterial() const { return ownedMaterial != nullptr; }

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

private:
    // Shared by clones, so that the last visual showing it frees it, once.
    std::shared_ptr<UiTextureMat> ownedMaterial;
};

} // namespace vx
