#include "ui/WindowVisual.h"

#include "graphics/Device.h"
#include "graphics/ScreenBounds.h"
#include "graphics/materials/EffectDrawer.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowVisual)
VX_REGISTER_PERSISTABLE(WindowVisual)

void WindowVisual::resize(const Vector2i&, const platform::Rect&)
{
    // Always from the screen rectangle, whatever size the caller has: windows laid out for an
    // image of their own still land on the screen's pixels.
    const Vector2i screen = ScreenRect::instance()->size();
    if (screen.x <= 0 || screen.y <= 0)
        return;
    const float w = static_cast<float>(screen.x);
    const float h = static_cast<float>(screen.y);
    screenMatrix = Matrix43{};
    screenMatrix.m[0][0] = 2.0f / w;
    screenMatrix.m[1][1] = -2.0f / h;
    screenMatrix.setTranslation({-1.0f - 1.0f / w, 1.0f + 1.0f / h, 0.0f});
}

void WindowVisual::render(const Matrix32& transform, const RenderContext& context, float alpha)
{
    if (!material || !vertexBuffer)
        return;
    Matrix43 world;
    world.setRow(0, {transform.a, transform.b, 0.0f});
    world.setRow(1, {transform.c, transform.d, 0.0f});
    world.setTranslation({transform.tx, transform.ty, 0.0f});
    // Row vectors: the window's transform first, then the screen mapping.
    const Matrix43 combined = world * screenMatrix;
    // The unit quad, wherever it lies on the screen, outside the region being drawn.
    static constexpr BoundingBox quad{{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    if (outsideRegion(context.region, quad, combined.toMatrix4x4(), context.width, context.height))
        return;
    const platform::PrimitiveType primitives = primitiveType();
    EffectDrawer::draw(*material, EffectPasses::FirstOnly, [&] {
        material->setObjectParams(textureMatrix, context, combined, alpha);
        auto* device = Device::instance()->device();
        if (device && vertexBuffer->apply())
            device->drawPrimitive(primitives, 0, 2);
    });
}

bool WindowVisual::onRestored()
{
    WindowManager::instance()->setVisualQuad(*this);
    return true;
}

} // namespace vx
