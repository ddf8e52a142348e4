#pragma once

#include "brask/math/Vector4.h"
#include "ui/WindowVisual.h"

namespace vx {

// Fills its window with one colour (red, green, blue, alpha from 0 to 1). Every visual of one
// colour shares one "uicolor" material.
class WindowColor : public WindowVisual {
    VX_PERSISTABLE(WindowColor)

public:
    template <BinderOf<WindowColor> Binder>
    static void bindFields(Binder& b) { b.bind("color", &WindowColor::color).template base<WindowVisual>(); }

    bool onRestored() override;
    // Stores the colour and takes the shared material of it.
    void setColor(const Vector4& newColor);

    Vector4 color;
};

} // namespace vx
