/*
 * Turns clicks on the menu's items into OrderUnit commands for the unit in unitId, and switches
 * single items on or off by name. Each order is built and run on the spot, and its result is
 * dropped, so callers learn nothing of a refusal.
 */
#include "app/screens/UnitOrdersMenu.h"

#include "app/game/OrderUnit.h"
#include "ui/WindowCommandType.h"

#include <tuple>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitOrdersMenu)
VX_REGISTER_PERSISTABLE(UnitOrdersMenu)

bool UnitOrdersMenu::onRestored()
{
    setUnloadEnabled(false);
    return Menu::onRestored();
}

void UnitOrdersMenu::setItemEnabled(const std::string& itemName, bool enabled)
{
    std::shared_ptr<Control> item;
    if (findItem(itemName, item) && item)
        item->setEnabled(enabled);
}

void UnitOrdersMenu::setUnloadEnabled(bool enabled)
{
    setItemEnabled("unload", enabled);
}

void UnitOrdersMenu::setTargeting(bool targeting)
{
    // The flag is inverted: while a target is being chosen, the item that starts choosing is
    // disabled.
    setItemEnabled("target", !targeting);
}

void UnitOrdersMenu::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "clear") {
        // The menu's buttons follow the rule; a refusal leaves the unit as it was.
        std::ignore = OrderUnit(unitId, OrderUnit::Kind::clearOrders).run();
    } else if (type == WindowCommandType::click && childName == "target") {
        startTarget();
    } else if (type == WindowCommandType::click && childName == "unload") {
        unload();
    } else {
        // Other command types, and clicks on other names, go straight to Window's handler.
        Window::onCommand(type, childName);
    }
}

void UnitOrdersMenu::startTarget()
{
    std::ignore = OrderUnit(unitId, OrderUnit::Kind::aim).run();
}

void UnitOrdersMenu::unload()
{
    std::ignore = OrderUnit(unitId, OrderUnit::Kind::unload).run();
}

} // namespace vx
