#pragma once

#include "app/screens/CardTray.h"
#include "app/screens/Inventory.h"
#include "ui/EditBox.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The window in which the player edits one deck: an inventory of the cards that may go in, the
// deck's tray and its name. A click moves one copy between the two; every card in the tray has
// been taken out of the inventory, so giving it back restores the count. "save" and "cancel"
// only tell the owner, which reads the deck and closes the builder.
class DeckBuilder : public Window, public has_slots {
    VX_PERSISTABLE(DeckBuilder)

public:
    template <BinderOf<DeckBuilder> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("inventory", &DeckBuilder::inventory)
            .bind("deck", &DeckBuilder::deck)
            .bind("deckName", &DeckBuilder::deckName)
            .template base<Window>();
    }

    DeckBuilder() = default;

    // The deck emptied into the inventory, then code i goes into slot i when a copy is free; a
    // code the inventory lacks leaves its slot empty. Codes past the last slot are left out (and
    // traced), their copies staying in the inventory.
    void setDeck(const std::vector<std::string>& cards);
    // Every card of the tray back into the inventory.
    void clearDeck();
    // One entry per tray slot, "" for an empty one.
    std::vector<std::string> getCardNames() const;
    std::string getDeckName() const;

    // The tray emptied, then the inventory refilled from the record's cards, in code order.
    void onGetPlayerInventory(int playerId, const InventoryRecord& inventory) override;
    // "save" and "cancel" emit; "clear" empties the deck; anything else goes to the parent.
    void onCommand(int type, const std::string& childName) override;
    // The three children added and their signals connected (once).
    bool onRestored() override;

    // Into the first empty slot, when the deck rules allow it and a copy is free.
    void onInventoryCardSelected(const std::string& cardName);
    // Back into the inventory.
    void onTrayCardClicked(const std::string& cardName, int slotIndex);

    signal0 saved;
    signal0 cancelled;
    std::shared_ptr<Inventory> inventory;
    std::shared_ptr<CardTray> deck;
    std::shared_ptr<EditBox> deckName;
};

} // namespace vx
