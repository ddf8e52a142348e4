#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Matrix32.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Vector2i.h"
#include "graphics/RenderContext.h"
#include "graphics/VertexBuffer.h"
#include "graphics/materials/Effect.h"
#include "platform/Rect.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>

namespace vx {

// Paints a window's rectangle: the window hands it its 2D transform (from the unit quad centred
// on the origin to screen pixels), the frame's render context and its effective alpha. Every kind
// draws the window manager's shared quad with its material; the kinds (colour, border, texture)
// choose the material. A visual without a material or without the quad draws nothing.
class WindowVisual : public Persistable {
    VX_PERSISTABLE(WindowVisual)

public:
    static void bindFields(ObjectBinder<WindowVisual>&) {}

    // Draws the quad stretched by the window's transform; must run between the renderer's begin
    // and end of scene.
    virtual void render(const Matrix32& transform, const RenderContext& context, float alpha);
    // The screen size or the window's rectangle (screen pixels) may have changed.
    virtual void resize(const Vector2i& screenSize, const platform::Rect& windowRect);
    virtual bool reservedQuery(int) const { return false; }
    // The greyed-out look of a control; only textured visuals have one.
    virtual void setDisabled(bool) {}

    // Takes the window manager's quad (made when it does not exist yet).
    bool onRestored() override;

    // The geometry drawn: the window manager's unit quad, shared by every visual.
    void setVertexBuffer(std::shared_ptr<VertexBuffer> buffer) { vertexBuffer = std::move(buffer); }

    std::shared_ptr<VertexBuffer> vertexBuffer;
    Matrix43 textureMatrix;
    // From screen pixels to clip space, half a pixel up and to the left.
    Matrix43 screenMatrix;
    // Shared materials belong to their definition's cache and are never freed here.
    Effect* material = nullptr;

protected:
    // The quad as a fan of two triangles; the border draws two lines instead.
    virtual platform::PrimitiveType primitiveType() const { return platform::PrimitiveType::TriangleFan; }
};

} // namespace vx
