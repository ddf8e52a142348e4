#include "app/game/UnitSelectedHandler.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MoveInputHandler.h"
#include "app/screens/GameUi3.h"
#include "brask/InputEvent.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "world/Unit.h"
#include "world/Weapon.h"

namespace vx {

bool UnitSelectedHandler::activate()
{
    if (!unit)
        return false;
    Trace::print("selected unit %d", unit->id);
    // Orders only while the turn takes them: after a surrender, or while the turn's submission is
    // out, the unit is only shown, with no path to enter and no prompt asking for one.
    showOrders = showOrders && canOrder();
    InputHandlerStack::instance()->setLabel("selected");
    unit->select();
    const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen;
    if (ui) {
        ui->selectUnit(*unit);
        ui->showUnitPanels(true, showOrders);
    }
    if (showOrders) {
        // Queued after the label, so path entry lands above this handler.
        if (!unit->stationary)
            InputHandlerStack::instance()->pushHandler(std::make_shared<MoveInputHandler>(unit->id));
        // A weapon that can hurt nothing (the unit tables' "none") is no weapon to aim.
        const bool armed = unit->weapon && !unit->weapon->damage.empty();
        if (ui && ui->unitOrders)
            ui->unitOrders->setTargeting(!armed);
    }
    return true;
}

bool UnitSelectedHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    if (event.type != InputEvent::keyDown || event.a != escape)
        return false;
    Trace::print("unit selected cancelled");
    done = true;
    return true;
}

void UnitSelectedHandler::deactivate()
{
    if (const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen)
        ui->showUnitPanels(false, showOrders);
    if (unit)
        unit->deselect();
}

} // namespace vx
