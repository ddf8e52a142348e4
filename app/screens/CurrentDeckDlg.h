#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/MenuBase.h"

#include <memory>

namespace vx {

class TesseraConductor;

// The page on which the player settles the deck for the game being played, shown on its first turn
// ("ui/deck/currentDeckDlg"). It closes itself when the server starts processing the turn.
class CurrentDeckDlg : public MenuBase, public has_slots {
    VX_PERSISTABLE(CurrentDeckDlg)

public:
    static constexpr const char* definitionName = "ui/deck/currentDeckDlg";

    static void bindFields(ObjectBinder<CurrentDeckDlg>& b) { b.base<Window>(); }

    CurrentDeckDlg() = default;
    CurrentDeckDlg(const CurrentDeckDlg& other) : MenuBase(other), has_slots() {}

    // The turn is being processed: the page asks the menu stack to pop it.
    void onTurnProcessingStarted();
    // Asks the server for the logged-in player's inventory for the open game; false when the call
    // could not be handed over.
    bool requestInventory(TesseraConductor& conductor);
};

} // namespace vx
