#include "app/screens/UnitOrdersMenu.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/TransportUnload.h"
#include "brask/InputHandlerStack.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/services/GameContext.h"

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
    setItemEnabled("target", !targeting);
}

void UnitOrdersMenu::onCommand(int type, const std::string& childName)
{
    // An order the turn no longer takes (a surrendered game, a submission under way) is not given.
    const bool order = childName == "clear" || childName == "target" || childName == "unload";
    if (type == WindowCommandType::click && order && !canOrder())
        return;
    if (type == WindowCommandType::click && childName == "clear") {
        if (HexState* shown = GameContext::instance()->currentState)
            shown->clearUnitOrders(unitId);
    } else if (type == WindowCommandType::click && childName == "target") {
        startTarget();
    } else if (type == WindowCommandType::click && childName == "unload") {
        unload();
    } else {
        Window::onCommand(type, childName);
    }
}

void UnitOrdersMenu::startTarget()
{
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("move");
    input.pushHandler(std::make_shared<TargetInputHandler>(unitId));
}

void UnitOrdersMenu::unload()
{
    InputHandlerStack::instance()->popToLabel("selected");
    unloadTransportRecorded(unitId);
}

} // namespace vx
