#pragma once

#include "brask/HasSlots.h"
#include "ui/OverlayButton.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// A command bar of the turn being edited with four image buttons: submit, reset the turn's edits,
// surrender and watch the last playback again. Unlike the order menu it surrenders without asking
// and without a call of its own: the game is marked surrendered, and the next submission sends the
// surrender order in place of the turn's orders.
class OrderPanel : public Window, public has_slots {
    VX_PERSISTABLE(OrderPanel)

public:
    template <BinderOf<OrderPanel> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("submit", &OrderPanel::submit)
            .bind("reset", &OrderPanel::reset)
            .bind("surrender", &OrderPanel::surrender)
            .bind("playback", &OrderPanel::playback)
            .template base<Window>();
    }

    OrderPanel() = default;

    // Adds the buttons the definition has and connects their clicks.
    bool onRestored() override;
    // Switches the panel as a whole; within it, each button follows its action's rule.
    void setEnabled(bool enabled) override;
    // Each button follows its action's rule each frame (submit: SubmitTurn, reset: UndoAll,
    // surrender: canSurrender, playback: ReplayTurn).
    bool update(float seconds, const platform::Rect& parentRect) override;
    // The surrender button: the game marked surrendered (Surrender, with the turn), the button off.
    void onSurrender() override;

    // The buttons' handlers; submit asks first when a unit's path runs into one of the player's
    // own units that stays.
    void submitTurnOrders();
    // The turn's edits thrown away; a surrender stays.
    void resetTurn();
    void replayLastTurn();

    std::shared_ptr<OverlayButton> submit;
    std::shared_ptr<OverlayButton> reset;
    std::shared_ptr<OverlayButton> surrender;
    std::shared_ptr<OverlayButton> playback;
    // The panel was last disabled.
    bool disabled = false;

private:
    void followTheRules();
};

} // namespace vx
