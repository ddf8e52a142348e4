#pragma once

#include "app/screens/DeckBuilder.h"
#include "app/screens/DeckSelector.h"
#include "app/screens/PaidButtons.h"
#include "ui/TextWindowButton.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

// The deck page outside a game: the saved decks of the player's inventory on two pages of slots,
// a deck builder for the chosen unlocked slot, and the pack buttons. A saved deck is stored in the
// session's inventory and sent to the server, one save of a slot at a time; a save the server
// refuses is said by the deck's name (in the box of an earlier failure while that is still up),
// and its slot goes back to the deck the server holds. Each save's answer acts on its own slot,
// whatever else was saved since and whether or not the page is still open.
class DeckManager : public DeckSelector {
    VX_PERSISTABLE(DeckManager)

public:
    static constexpr const char* definitionName = "ui/deck/deckManager";
    static constexpr const char* lockedMessage =
        "This deck slot is locked! You can unlock slots by upgrading to premium and winning certain coop missions";
    // "Saving deck "Rush"", or "Saving deck 3" for a deck without a name: how a save is named
    // while it is under way and when it failed.
    static std::string savingWhat(int slot, const std::string& deckName);

    template <BinderOf<DeckManager> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("deckBuilder", &DeckManager::deckBuilder).template base<DeckSelector>();
    }

    DeckManager() = default;

    // The slots from the session's inventory and the open-pack button with its pack total.
    void updatePackButton();
    void refresh() override { updatePackButton(); }
    // A padlocked slot explains itself; an open one opens the builder on its deck.
    void onSlotSelected(int position) override;
    // Closes the window.
    void onCancel() override;
    // "openPack" and "buyPacks"; the rest as the selector has them.
    void onCommand(int type, const std::string& childName) override;
    // The builder joins hidden, both follow the session's inventory (first restore only).
    bool onRestored() override;

    std::shared_ptr<DeckBuilder> deckBuilder;
    std::shared_ptr<TextWindowButton> openPack;
    int32_t editedSlot = 0;

private:
    // The deck the builder edits: its slot counted over every page.
    int editedDeck() const;
    // The builder's save is off while the edited deck's last save is not answered.
    void refreshSaveButton();
    void saveDeck();
    void closeBuilder();
    void hideBuilder();

    // A save sent and not yet answered: its deck slot, the deck it replaced and the deck it sent.
    struct PendingSave {
        int slot = 0;
        DeckRecord before;
        DeckRecord sent;
    };
    // The save refused or never answered: said, and its slot takes back the deck it replaced.
    static void takeBack(const PendingSave& save, int faultCode, const std::string& faultString);

    // The builder's Save, bound to the edited slot's save.
    PaidButtons paid_;
};

} // namespace vx
