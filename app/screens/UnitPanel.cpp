/*
 * Connects a unit's command buttons to their handlers and keeps the buy menu in step with them.
 * Move, cancel and target each run an OrderUnit for unitId, while buy toggles the menu. The
 * menuOpen flag records whether the menu counts as open; the buy button, a choice in the menu and
 * disabling the panel all change it.
 */
#include "app/screens/UnitPanel.h"

#include "app/game/OrderUnit.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <tuple>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitPanel)
VX_REGISTER_PERSISTABLE(UnitPanel)

bool UnitPanel::onRestored()
{
    // A definition may leave a part out; the others still work.
    const std::pair<std::shared_ptr<OverlayButton>*, void (UnitPanel::*)()> buttons[] = {
        {&move, &UnitPanel::startMove},
        {&cancel, &UnitPanel::clearOrders},
        {&target, &UnitPanel::startTarget},
        {&buy, &UnitPanel::onBuy},
    };
    // The table holds the addresses of the members, so one loop can test, add and connect each
    // button.
    for (const auto& [button, handler] : buttons) {
        if (!*button)
            continue;
        addChild(false, *button);
        (*button)->clicked.connect(this, handler);
    }
    if (menu) {
        menu->chosen.connect(this, &UnitPanel::onMenuChosen);
        addChild(false, menu);
        closeMenu();
    }
    menuOpen = false;
    return true;
}

void UnitPanel::setEnabled(bool enable)
{
    for (const auto& button : {move, cancel, target, buy}) {
        if (button)
            button->setEnabled(enable);
    }
    enabled = enable;
    if (!enable) {
        menuOpen = false;
        closeMenu();
    }
}

void UnitPanel::onBuy()
{
    menuOpen = !menuOpen;
    if (!menu)
        return;
    if (menuOpen) {
        menu->unitId = unitId;
        // The items are filled before the gold is set, because setGold enables or disables the
        // items present at that moment. With no current state the menu still opens, holding
        // whatever items it had.
        if (HexState* shown = GameContext::instance()->currentState) {
            std::shared_ptr<Unit> producer;
            if (shown->findUnit(unitId, producer) && producer)
                menu->fillItems(*producer);
            if (const Player* viewer = shown->findPlayer(ClientSession::instance()->viewedPlayerId))
                menu->setGold(viewer->gold);
        }
    }
    menu->setShown(menuOpen, false);
}

void UnitPanel::startMove()
{
    // The panel's buttons follow the rule; a refusal leaves the unit as it was.
    std::ignore = OrderUnit(unitId, OrderUnit::Kind::enterPath).run();
}

void UnitPanel::clearOrders()
{
    std::ignore = OrderUnit(unitId, OrderUnit::Kind::clearOrders).run();
}

void UnitPanel::startTarget()
{
    std::ignore = OrderUnit(unitId, OrderUnit::Kind::aim).run();
}

void UnitPanel::onMenuChosen()
{
    // A choice that arrives when the menu already counts as closed is ignored, so the close event
    // is not run a second time.
    if (!menuOpen)
        return;
    menuOpen = false;
    closeMenu();
}

void UnitPanel::closeMenu()
{
    if (!menu)
        return;
    menu->clearPendingEvents();
    menu->executeEvent("close");
}

} // namespace vx
