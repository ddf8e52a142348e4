/*
 * Chooses the material and computes the texture matrix through which a window shows its texture.
 * Restoring derives the source rectangle's end and, when no material is set yet, fetches one by
 * name; resize later supplies the window size that the one-to-one mapping needs. The matrix is
 * rebuilt from scratch each time, so earlier mappings never accumulate.
 */
#include "ui/WindowTexture.h"

#include "graphics/materials/UiTextureDef.h"
#include "graphics/materials/UiTextureDisabledDef.h"
#include "graphics/materials/UiTextureMat.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowTexture)
VX_REGISTER_PERSISTABLE(WindowTexture)

namespace {

// With row vectors u becomes u * su + tu, so the offset is in texture units and is not scaled.
Matrix43 scaleThenMove(float su, float sv, float tu, float tv)
{
    Matrix43 m;
    m.m[0][0] = su;
    m.m[1][1] = sv;
    m.setTranslation({tu, tv, 0.0f});
    return m;
}

} // namespace

void WindowTexture::bindFields(ObjectBinder<WindowTexture>& b)
{
    b.bind("texture", &WindowTexture::texture)
        .bind("dim", &WindowTexture::dim)
        .bind("position", &WindowTexture::position)
        .bind("size", &WindowTexture::size)
        .bind("mapOneToOne", &WindowTexture::mapOneToOne)
        .bind("scrollSpeed", &WindowTexture::scrollSpeed)
        .base<WindowVisual>();
}

void WindowTexture::resize(const Vector2i& screenSize, const platform::Rect& windowRect)
{
    WindowVisual::resize(screenSize, windowRect);
    windowSize = {windowRect.width(), windowRect.height()};
    updateTextureMatrix();
}

bool WindowTexture::updateTextureMatrix()
{
    textureMatrix = Matrix43{};
    const auto f = [](int32_t v) { return static_cast<float>(v); };
    if (mapOneToOne) {
        // Without a texture size there is no texel to map a pixel to.
        if (dim.x <= 0 || dim.y <= 0)
            return false;
        // Centres the window on the texture: 100 pixels over 256 texels give scale 100/256 and
        // offset 156/512, so u from 0 to 1 covers texels 78 to 178. A window larger than the
        // texture gets a negative offset.
        textureMatrix = scaleThenMove(f(windowSize.x) / f(dim.x), f(windowSize.y) / f(dim.y),
            f(dim.x - windowSize.x) / (2.0f * f(dim.x)), f(dim.y - windowSize.y) / (2.0f * f(dim.y)));
        return false;
    }
    if (dim.x <= 0 || dim.y <= 0)
        return false;
    // Texels 64 to 128 of 256 give scale 0.25 and offset 0.25, so u runs from 0.25 to 0.5.
    textureMatrix = scaleThenMove(f(sourceEnd.x - position.x) / f(dim.x), f(sourceEnd.y - position.y) / f(dim.y),
        f(position.x) / f(dim.x), f(position.y) / f(dim.y));
    return true;
}

void WindowTexture::setSourceRect(const platform::Rect& rect)
{
    position = {rect.left, rect.top};
    sourceEnd = {rect.right, rect.bottom};
    size = {rect.width(), rect.height()};
    updateTextureMatrix();
}

void WindowTexture::setTexture(const std::string& name)
{
    texture = name;
    textureMatrix = Matrix43{};
    ownedMaterial.reset();
    material = UiTextureDef(texture, scrollSpeed).getMaterial();
    if (dim.x > 0 && dim.y > 0)
        updateTextureMatrix();
}

void WindowTexture::setDynamicTexture(TextureCreator* source)
{
    texture = dynamicTextureName;
    ownedMaterial = std::make_shared<UiTextureMat>(source, scrollSpeed);
    // The base class holds a raw pointer, so ownedMaterial must live as long as material points to
    // it.
    material = ownedMaterial.get();
    if (dim.x > 0 && dim.y > 0)
        updateTextureMatrix();
}

void WindowTexture::setDisabled(bool disabled)
{
    if (ownedMaterial)
        return;
    material = disabled ? UiTextureDisabledDef(texture).getMaterial() : UiTextureDef(texture, scrollSpeed).getMaterial();
}

bool WindowTexture::preRestore()
{
    textureMatrix = Matrix43{};
    return WindowVisual::preRestore();
}

bool WindowTexture::onRestored()
{
    // Only position and size are bound, so the exclusive end is derived here, before setTexture
    // may use it for the matrix.
    sourceEnd = {position.x + size.x, position.y + size.y};
    textureMatrix = Matrix43{};
    WindowVisual::onRestored();
    // A clone, or a visual given a dynamic texture, keeps its material; its texture matrix
    // follows at the next resize.
    if (!material)
        setTexture(texture);
    return true;
}

} // namespace vx
