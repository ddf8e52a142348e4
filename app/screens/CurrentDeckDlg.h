#pragma once

#include "app/screens/CardTray.h"
#include "app/screens/DeckBuilder.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/PaidButtons.h"
#include "brask/HasSlots.h"
#include "ui/MenuBase.h"
#include "ui/TextControlDr.h"
#include "ui/TextWindowButton.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class TesseraConductor;

// The page on which the player settles the deck for the game being played, shown on its first turn
// ("ui/deck/currentDeckDlg"). A constructed game starts from the first saved deck and offers the
// deck selector and the builder over the whole collection; a sealed game opens the builder over
// the game's pool at once. The card panel's deck leaves as the turn's only order; the page closes
// when the server starts processing the turn. It also surrenders or leaves the game.
class CurrentDeckDlg : public MenuBase, public has_slots {
    VX_PERSISTABLE(CurrentDeckDlg)

public:
    static constexpr const char* definitionName = "ui/deck/currentDeckDlg";
    static constexpr const char* sealedDeckName = "[SEALED DECK]";

    template <BinderOf<CurrentDeckDlg> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("cardPanel", &CurrentDeckDlg::cardPanel)
            .bind("deckSelector", &CurrentDeckDlg::deckSelector)
            .bind("deckBuilderSealed", &CurrentDeckDlg::deckBuilderSealed)
            .bind("deckBuilderConstructed", &CurrentDeckDlg::deckBuilderConstructed)
            .bind("deckName", &CurrentDeckDlg::deckName)
            .bind("chooseDeck", &CurrentDeckDlg::chooseDeck)
            .template base<Window>();
    }

    CurrentDeckDlg() = default;

    // The builder of the game's kind chosen, the selector asked for the saved decks (first
    // restore only); the card panel, name and "chooseDeck" become children.
    bool onRestored() override;
    // "submit", "chooseDeck", "modify", "surrender" and "back"; other commands go to the parent.
    void onCommand(int type, const std::string& childName) override;
    // Whenever the page closes (also under the selector), an open builder closes with it.
    void onCloseStart() override;
    // Follows a surrender chosen elsewhere (the game menu): see showSurrendered.
    bool update(float seconds, const platform::Rect& parentRect) override;

    // Asks the server for the logged-in player's cards for this game; the reply reaches the page
    // even when nothing else holds it. False when the page is not on screen or the call could not
    // be handed over.
    bool requestInventory(TesseraConductor& conductor);
    // Fills the builder's pool, shows the first saved deck (constructed) and opens the builder
    // (sealed) or the selector (constructed).
    void onGetPlayerInventory(int playerId, const InventoryRecord& inventory) override;
    // Traced and said: the page stays without cards, its submit and back still work.
    void onGetPlayerInventoryError(int faultCode, const std::string& faultString) override;
    // The turn is being processed: the page, and the selector over it, ask to be popped.
    void onTurnProcessingStarted();
    // The game was surrendered, also while the page is under its selector: see showSurrendered.
    void onSurrendered();

    // Submits the card panel's deck at once, or after asking when it holds no card.
    void submitDeck();
    // The turn's orders become the deck order alone, and the turn is submitted.
    void sendDeckOrder();
    // The card panel's deck, one card code per slot in slot order, "" for an empty slot.
    std::vector<std::string> deckSlots() const;

    void pushDeckSelector();
    // The deck of the slot window at that place on the selector's page goes into the card panel
    // and the builder.
    void onDeckChosen(int position);
    // The builder loads the card panel's deck and name and opens over the page.
    void openBuilder();
    // The builder's deck and name replace the card panel's; the builder closes.
    void onBuilderSaved();
    void closeBuilder();
    void confirmSurrender();
    // "Surrender" sent: the page leaves the game when it is taken (at once, or by its answer,
    // onSurrender); refused, the page stays with its game and offers it again.
    void doSurrender();
    // The server took the page's own surrender: the game is left.
    void onSurrender() override;

    // Emitted when "submit" is clicked, before the deck is submitted.
    signal0 submitPressed;
    // Emitted when "modify" is clicked, before the builder opens.
    signal0 modifyPressed;
    // The deck that will be submitted.
    std::shared_ptr<CardTray> cardPanel;
    // The builder of this game's kind; not a child of the page.
    std::shared_ptr<DeckBuilder> builder;
    std::shared_ptr<DeckBuilder> deckBuilderSealed;
    std::shared_ptr<DeckBuilder> deckBuilderConstructed;
    // Pushed over the page; not a child of it.
    std::shared_ptr<DeckSelector> deckSelector;
    std::shared_ptr<TextControlDr> deckName;
    std::shared_ptr<TextWindowButton> chooseDeck;

private:
    // Once the game is surrendered the page says so and what comes next, its selector goes, and
    // nothing on it chooses or sends a deck or another surrender: only Back is left.
    void showSurrendered();
    bool surrenderShown_ = false;
    // The game of the page's last surrender sent.
    int32_t surrenderSentFor_ = 0;
    // What Submit was last offered as by the deck's rule.
    std::optional<bool> submitOffered_;
    // Submit bound to the submission of this game's turn (the game it was bound for).
    PaidButtons paid_;
    std::optional<int> submitBound_;
    bool sealed() const;
    void leaveGame();
};

} // namespace vx
