#include "app/screens/Purchase.h"

namespace vx {

VX_REGISTER_PERSISTABLE(Purchase)

void Purchase::reset()
{
    if (unitDetails)
        unitDetails->clear();
    if (notes)
        notes->setText("");
    if (menu)
        menu->clear();
}

bool Purchase::onRestored()
{
    if (menu)
        addChild(false, menu);
    if (unitDetails)
        addChild(false, unitDetails);
    if (notes)
        addChild(false, notes);
    return Window::onRestored();
}

} // namespace vx
