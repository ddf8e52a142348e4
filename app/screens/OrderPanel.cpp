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
    for (const auto& button : {submit, reset, playback}) {
        if (button)
            button->setEnabled(enabled);
    }
    if (surrender)
        surrender->setEnabled(enabled && canSurrender());
    disabled = !enabled;
}

bool OrderPanel::update(float seconds, const platform::Rect& parentRect)
{
    // Surrender follows the game's rule, whatever happened since the panel was last set.
    if (surrender) {
        const bool on = !disabled && canSurrender();
        if (surrender->enabled != on)
            surrender->setEnabled(on);
    }
    return Window::update(seconds, parentRect);
}

void OrderPanel::onSurrender()
{
    if (disabled || !canSurrender())
        return;
    markSurrendered();
    if (surrender)
        surrender->setEnabled(false);
}

void OrderPanel::submitTurnOrders()
{
    submitTurnAfterAsking();
}

void OrderPanel::resetTurn()
{
    // The turn's edits go; a surrender is the game's and stays.
    resetEditState();
}

void OrderPanel::replayLastTurn()
{
    restorePlayback();
    if (GameApp* app = GameApp::instance())
        app->replayTurn();
}

} // namespace vx
