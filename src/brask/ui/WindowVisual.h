#pragma once

#include "brask/graphics/RenderContext.h"
#include "brask/graphics/VertexBuffer.h"
#include "brask/io/Persistable.h"
#include "brask/math/Matrix32.h"
#include "brask/math/Vector2i.h"
#include "platform/Rect.h"

#include <memory>

namespace vx {

// Paints a window's rectangle: the window hands it its 2D transform (from the unit quad centred
// on the origin to screen pixels), the frame's render context and its effective alpha. The kinds
// of visual (colour, border, texture) implement it.
class WindowVisual : public Persistable {
public:
    static constexpr const char* staticClassName = "WindowVisual";

    virtual void render(const Matrix32& transform, const RenderContext& context, float alpha) = 0;
    // The screen size or the window's rectangle (screen pixels) may have changed.
    virtual void resize(const Vector2i& screenSize, const platform::Rect& windowRect) = 0;

    // The geometry drawn: the window manager's unit quad, shared by every visual.
    void setVertexBuffer(std::shared_ptr<VertexBuffer> buffer) { vertexBuffer = std::move(buffer); }

    std::shared_ptr<VertexBuffer> vertexBuffer;
};

} // namespace vx
