/*
 * Derives a visual's material from its colour when restored or set.
 */
#include "ui/WindowColor.h"

#include "graphics/materials/UiColorDef.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowColor)
VX_REGISTER_PERSISTABLE(WindowColor)

bool WindowColor::onRestored()
{
    WindowVisual::onRestored();
    // Binding fills only the field; the material is fetched here.
    setColor(color);
    return true;
}

void WindowColor::setColor(const Vector4& newColor)
{
    color = newColor;
    material = UiColorDef(color).getMaterial();
}

} // namespace vx
