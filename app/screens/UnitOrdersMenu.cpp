#include "app/screens/UnitOrdersMenu.h"

#include "app/game/GameFlowState.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/UndoStack.h"
#include "app/game/UndoUnload.h"
#include "brask/InputHandlerStack.h"
#include "brask/ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/UnloadOrder.h"
#include "world/services/GameContext.h"

namespace vx {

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
    HexState* edit = GameFlowState::editState();
    std::shared_ptr<Unit> transport;
    if (!edit || !edit->findUnit(unitId, transport) || !transport)
        return;
    int32_t passengerId = 0;
    if (!edit->unloadTransport(unitId, passengerId))
        return;
    UndoStack::instance()->push(std::make_shared<UndoUnload>(passengerId, transport));
    auto order = std::make_shared<UnloadOrder>();
    order->unitId = unitId;
    GameFlowState::instance()->pendingOrders.push_back(order);
}

} // namespace vx
