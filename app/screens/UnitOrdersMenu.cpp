#include "app/screens/UnitOrdersMenu.h"

namespace vx {

VX_REGISTER_PERSISTABLE(UnitOrdersMenu)

void UnitOrdersMenu::setTargeting(bool targeting)
{
    std::shared_ptr<Window> item;
    if (findDescendant("target", item) && item)
        item->setEnabled(!targeting);
}

} // namespace vx
