#pragma once

#include "app/game/GameAction.h"

#include "brask/HasSlots.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The command menu of the turn being edited: submit, surrender, undo, playback, buy, help and
// exit. Its buttons are ordinary children of its definition; the five it enables and disables are
// found among its descendants by name when it is restored. Lives as long as the root screen, from
// game to game; GameApp's SubmitOrders reply arms submit again for the next turn.
class OrderMenu : public Window, public has_slots {
    VX_PERSISTABLE(OrderMenu)

public:
    template <BinderOf<OrderMenu> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    OrderMenu() = default;

    // Finds the five buttons; a definition missing one is refused.
    bool onRestored() override;
    // Enables or disables the menu as a whole; within it, each action's button follows its rule.
    void setEnabled(bool enabled) override;
    // Each action's button takes its state from the action's rule each frame (submit: SubmitTurn
    // and not submitted; surrender: canSurrender; buy: canBuy; undo: any of the undo dialog's
    // actions; playback: ReplayTurn), whatever was on screen before: a game
    // left and joined again, its turn loaded anew, a surrender refused, the game over.
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Clicks by the child's name; "help" and everything else go to the parent.
    void onCommand(int type, const std::string& childName) override;

    // The server took the surrender: its answer marks the game and takes it off the player's list
    // (Surrender). Overridden so that the reply is not taken for the order panel's surrender button.
    void onSurrender() override {}
    // Flies to the viewed player's headquarters and selects it, so that its purchases are offered.
    void onBuy() override;

    // Asks "Are you sure you want to surrender?"; OK surrenders.
    void confirmSurrender();
    // Sends "Surrender" for the game on screen (Surrender); its answer marks the game.
    ActOutcome surrenderGame();
    // The undo dialog on the dialog layer.
    void openUndoDialog();
    // Leaves at once in an offline game, after the game is over or after a surrender; otherwise
    // asks whether to leave for good or for now.
    void openExitDialog();
    // The exit dialog's answers. Leaving for good surrenders first; a surrender refused leaves the
    // game the player's, as leaving for now does (a call that failed is said by the game's name).
    void onExitPermanently();
    void onExitTemporarily();

    std::shared_ptr<Window> submit;
    std::shared_ptr<Window> surrender;
    std::shared_ptr<Window> undo;
    std::shared_ptr<Window> playback;
    std::shared_ptr<Window> buy;
    // The turn has been submitted.
    bool submitted = false;
    // The menu was last disabled.
    bool disabled = false;
    // The game of the last surrender sent; its reply may come after the game view was left.
    int32_t surrenderedGameId = 0;

    // Each action's button set from its rule now, rather than at the next update: for a change the
    // same frame may draw (a submission, a surrender marked or failed).
    void followTheRules();
    // The turn was submitted (its Submit off until the answer), or may be submitted again.
    void setSubmitted(bool isSubmitted);

private:
    void leaveGame();
};

} // namespace vx
