#include "app/screens/OrderPanel.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OrderPanel)
VX_REGISTER_PERSISTABLE(OrderPanel)

bool OrderPanel::onRestored()
{
    // A definition may leave a button out; the others still work.
    const std::pair<std::shared_ptr<OverlayButton>*, void (OrderPanel::*)()> buttons[] = {
        {&submit, &OrderPanel::submitTurnOrders},
        {&reset, &OrderPanel::resetTurn},
        {&surrender, &OrderPanel::onSurrender},
        {&playback, &OrderPanel::replayLastTurn},
    };
    for (const auto& [button, handler] : buttons) {
        if (!*button)
            continue;
        addChild(false, *button);
        (*button)->clicked.connect(this, handler);
    }
    return true;
}

void OrderPanel::setEnabled(bool enabled)
{
    for (const auto& button : {submit, reset, surrender, playback}) {
        if (button)
            button->setEnabled(enabled);
    }
    disabled = !enabled;
}

void OrderPanel::onSurrender()
{
    if (surrender)
        surrender->setEnabled(false);
    GameFlowState::instance()->surrenderPending = true;
}

void OrderPanel::submitTurnOrders()
{
    submitTurnAfterAsking();
}

void OrderPanel::resetTurn()
{
    resetEditState();
    if (surrender)
        surrender->setEnabled(true);
    GameFlowState::instance()->surrenderPending = false;
}

void OrderPanel::replayLastTurn()
{
    restorePlayback();
    if (GameApp* app = GameApp::instance())
        app->replayTurn();
}

} // namespace vx
