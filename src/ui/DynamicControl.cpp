#include "ui/DynamicControl.h"

#include "brask/Trace.h"
#include "graphics/Device.h"
#include "graphics/materials/UiTextureMaterial.h"
#include "ui/WindowTexture.h"

#include <bit>
#include <cstdint>

namespace vx {

namespace {

// Larger sides than this are refused rather than rounded past the int range; no device makes
// textures that large anyway.
constexpr int32_t largestSide = 1 << 16;

int32_t powerOfTwoAtLeast(int32_t side)
{
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(side)));
}

} // namespace

DynamicControl::DynamicControl(const DynamicControl& other) : Control(other), TextureCreator(), Volatile(other)
{
    // The source's texture visual draws the source's texture: the copy shows one of its own
    // instead, drawn at its first update, so that it draws as the source does without a restore.
    if (visual && visual == other.textureVisual)
        visual.reset();
    if (other.textureVisual)
        createTextureVisual();
}

DynamicControl::~DynamicControl() = default;

void DynamicControl::releaseTexture()
{
    sharedTexture.reset();
    renderToSurface.reset();
    renderTexture.reset();
}

void DynamicControl::replaceTexture()
{
    releaseTexture();
    // The material keeps its own reference; it asks for the new texture at its next draw.
    if (textureVisual)
        if (auto* material = dynamic_cast<UiTextureMaterial*>(textureVisual->material))
            material->dropTexture();
}

bool DynamicControl::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    contentDirty = true;
    return result;
}

bool DynamicControl::update(float seconds, const platform::Rect& parentRect)
{
    if (Window::update(seconds, parentRect))
        return true;
    // A window grown past its texture would show texels that were never drawn.
    if (sharedTexture && (size.x > textureSize.x || size.y > textureSize.y)) {
        replaceTexture();
        contentDirty = true;
    }
    if (!contentDirty)
        return false;
    if (!sharedTexture && !createRenderTexture())
        return false;
    // A failed draw leaves the content dirty, so the next frame tries again.
    const bool drawn = renderContent();
    if (textureVisual) {
        textureVisual->dim = textureSize;
        textureVisual->updateTextureMatrix();
        textureVisual->setSourceRect({0, 0, size.x, size.y});
    }
    contentDirty = !drawn;
    return false;
}

bool DynamicControl::onRestored()
{
    Window::onRestored();
    createTextureVisual();
    contentDirty = true;
    return true;
}

void DynamicControl::createTextureVisual()
{
    auto made = std::make_shared<WindowTexture>();
    made->dim = textureSize;
    made->updateTextureMatrix();
    made->setSourceRect({0, 0, size.x, size.y});
    made->setDynamicTexture(this);
    textureVisual = made;
    setVisual(made);
    made->onRestored();
}

bool DynamicControl::createRenderTexture()
{
    if (size.x <= 0 || size.y <= 0) {
        Trace::print("invalid window size for texture");
        return false;
    }
    releaseTexture();
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device || size.x > largestSide || size.y > largestSide)
        return false;
    // Rounded only for a device that needs it: the rest of a rounded texture is memory no one sees.
    platform::DeviceCaps caps;
    const bool exact = device->caps(caps) == platform::GraphicsResult::Ok && !caps.powerOfTwoSides;
    const Vector2i sides = exact ? size : Vector2i{powerOfTwoAtLeast(size.x), powerOfTwoAtLeast(size.y)};
    std::shared_ptr<platform::DeviceTexture> made;
    if (device->createTexture(sides.x, sides.y, 1, platform::Usage::RenderTarget, platform::PixelFormat::A8R8G8B8,
            platform::Pool::Default, made) != platform::GraphicsResult::Ok || !made)
        return false;
    renderTexture = std::move(made);
    renderToSurface = std::make_unique<RenderToSurface>();
    textureSize = sides;
    sharedTexture = std::make_shared<Texture>(renderTexture);
    return true;
}

bool DynamicControl::beginClearedScene(const char* clearFailure)
{
    if (!hasRenderSurface())
        return false;
    platform::GraphicsDevice* device = Device::instance()->device();
    if (!device)
        return false;
    const platform::GraphicsResult begun = renderToSurface->beginScene(renderTexture);
    if (begun != platform::GraphicsResult::Ok) {
        Trace::print("beginscene failed: %s", platform::resultName(begun));
        return false;
    }
    if (device->clear(platform::ClearFlags::Target, 0x00000000u, 1.0f, 0) != platform::GraphicsResult::Ok) {
        if (clearFailure)
            Trace::print("%s", clearFailure);
        renderToSurface->endScene();
        return false;
    }
    return true;
}

bool DynamicControl::getTexture(std::shared_ptr<Texture>& out)
{
    if (!sharedTexture && !createRenderTexture())
        return false;
    out = sharedTexture;
    return true;
}

void DynamicControl::onDeviceLost()
{
    releaseTexture();
    contentDirty = true;
}

} // namespace vx
