#pragma once

#include "brask/ui/WindowColor.h"

namespace vx {

// Draws its window's left and right edges as two lines of one colour (the quad's first two and
// last two corners), not a closed outline.
class WindowBorder : public WindowColor {
    VX_PERSISTABLE(WindowBorder)

public:
    // The same key as the colour, written as the border's own.
    static void bindFields(ObjectBinder<WindowBorder>& b) { b.bind<Vector4>("color", &WindowBorder::color).base<WindowVisual>(); }

protected:
    platform::PrimitiveType primitiveType() const override { return platform::PrimitiveType::LineList; }
};

} // namespace vx
