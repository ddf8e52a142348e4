#pragma once

#include "app/screens/CardTray.h"
#include "brask/ui/HasSlots.h"
#include "brask/ui/MenuBase.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class TesseraConductor;

// The page on which the player settles the deck for the game being played, shown on its first turn
// ("ui/deck/currentDeckDlg"). It closes itself when the server starts processing the turn.
class CurrentDeckDlg : public MenuBase, public has_slots {
    VX_PERSISTABLE(CurrentDeckDlg)

public:
    static constexpr const char* definitionName = "ui/deck/currentDeckDlg";

    static void bindFields(ObjectBinder<CurrentDeckDlg>& b)
    {
        b.bind("cardPanel", &CurrentDeckDlg::cardPanel).base<Window>();
    }

    CurrentDeckDlg() = default;
    CurrentDeckDlg(const CurrentDeckDlg& other) : MenuBase(other), has_slots(), cardPanel(other.cardPanel) {}

    // Adds the card panel the definition has.
    bool onRestored() override;
    // "submit" submits the deck of the card panel; other commands go to the parent.
    void onCommand(int type, const std::string& childName) override;
    // Submits the card panel's deck at once, or after asking when it holds no card.
    void submitDeck();
    // The turn's orders become the deck order alone, and the turn is submitted.
    void sendDeckOrder();
    // The card panel's deck, one card code per slot in slot order, "" for an empty slot.
    std::vector<std::string> deckSlots() const;

    // The turn is being processed: the page asks the menu stack to pop it.
    void onTurnProcessingStarted();
    // Asks the server for the logged-in player's inventory for the open game; false when the call
    // could not be handed over.
    bool requestInventory(TesseraConductor& conductor);

    // Emitted when "submit" is clicked, before the deck is submitted.
    signal0 submitPressed;
    // The deck that will be submitted.
    std::shared_ptr<CardTray> cardPanel;
};

} // namespace vx
