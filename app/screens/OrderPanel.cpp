#include "app/screens/OrderPanel.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/ReplayTurn.h"
#include "app/game/SubmitTurn.h"
#include "app/game/Surrender.h"
#include "app/game/UndoAll.h"

#include <tuple>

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
    disabled = !enabled;
    followTheRules();
}

void OrderPanel::followTheRules()
{
    const std::pair<const std::shared_ptr<OverlayButton>&, bool> buttons[] = {
        {submit, SubmitTurn().can()},
        {reset, UndoAll().can()},
        {surrender, canSurrenderWithTheTurn()},
        {playback, ReplayTurn().can()},
    };
    for (const auto& [button, allowed] : buttons) {
        const bool on = !disabled && allowed;
        if (button && button->enabled != on)
            button->setEnabled(on);
    }
}

bool OrderPanel::update(float seconds, const platform::Rect& parentRect)
{
    // Each button follows its action's rule, whatever happened since the panel was last set.
    followTheRules();
    return Window::update(seconds, parentRect);
}

void OrderPanel::onSurrender()
{
    if (disabled || Surrender(Surrender::WithTheTurn{}).run() != ActOutcome::done)
        return;
    if (surrender)
        surrender->setEnabled(false);
}

void OrderPanel::submitTurnOrders()
{
    // The buttons follow the submission's rule and flight; a refusal is said by its answer.
    if (!disabled)
        std::ignore = SubmitTurn().run();
}

void OrderPanel::resetTurn()
{
    // The turn's edits go; a surrender is the game's and stays.
    if (!disabled)
        std::ignore = UndoAll().run();
}

void OrderPanel::replayLastTurn()
{
    if (!disabled)
        std::ignore = ReplayTurn().run();
}

} // namespace vx
