#pragma once

#include "ui/WindowColor.h"

namespace vx {

// Draws its window's left and right edges as two lines of one colour (the quad's first two and
// last two corners), not a closed outline.
class WindowBorder : public WindowColor {
    VX_PERSISTABLE(WindowBorder)

public:
    // The same key as the colour, written as the border's own.
    template <BinderOf<WindowBorder> Binder>
    static void bindFields(Binder& b) { b.template bind<Vector4>("color", &WindowBorder::color).template base<WindowVisual>(); }

protected:
    platform::PrimitiveType primitiveType() const override { return platform::PrimitiveType::LineList; }
};

} // namespace vx
