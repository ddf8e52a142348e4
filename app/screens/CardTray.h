#pragma once

#include "app/screens/CardControl.h"
#include "app/screens/CardDetail.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"
#include "world/PlayerCard.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The row of card slots that holds one deck or, in a game, the player's hand. The deck is exactly
// the codes its slots hold, in slot order, "" for an empty slot. The tray owns the deck rules (at
// most three copies of a card, one of a hero card) and shows a card detail while the mouse rests
// on a card.
class CardTray : public Window, public has_slots {
    VX_PERSISTABLE(CardTray)

public:
    template <BinderOf<CardTray> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("card", &CardTray::card)
            .bind("slotPrototype", &CardTray::slotPrototype)
            .bind("slotCount", &CardTray::slotCount)
            .bind("verticleMargin", &CardTray::verticleMargin)
            .bind("horizontalMargin", &CardTray::horizontalMargin)
            .bind("spacing", &CardTray::spacing)
            .template base<Window>();
    }

    CardTray() = default;

    // Empties every slot, then puts each card into the slot its index names; a card whose index
    // is outside the tray is left out.
    void setCards(const std::vector<PlayerCard>& hand);
    // Slot i receives names[i]; slots past the list keep their cards. A list longer than the
    // tray (decks come from the server) fills the tray and the rest is traced and dropped.
    void setCardNames(const std::vector<std::string>& names);
    // One entry per slot, "" for an empty one.
    std::vector<std::string> getCardNames() const;
    void clearCards();
    // Into the first empty slot; false when no slot was empty or the card could not be shown
    // (that slot stays empty).
    bool addCard(const std::string& name);
    // The slot's card, then the slot emptied; the others keep their places. "" for an index
    // outside the tray.
    std::string takeCard(int slotIndex);
    // The deck rules: a card with a descriptor, fewer than three copies, no second hero card.
    bool canAddCard(const std::string& name) const;

    // The detail starts closed and the slots are built from the prototype.
    bool onRestored() override;

    void onSlotMouseOn(const std::string& cardName);
    void onSlotMouseOff();
    void onSlotClicked(const std::string& cardName, int slotIndex);

    // A card in a slot was clicked: its name and the slot's index.
    signal2<const std::string&, int> cardClicked;
    // The detail was opened for a card under the mouse.
    signal0 mouseOnCard;
    std::shared_ptr<CardDetail> card;
    int32_t slotCount = 0;
    int32_t spacing = 0;
    int32_t verticleMargin = 0;
    int32_t horizontalMargin = 0;
    std::shared_ptr<CardControl> slotPrototype;
    std::vector<std::shared_ptr<CardControl>> slots;

private:
    void buildSlots();
    void destroySlots();
};

} // namespace vx
