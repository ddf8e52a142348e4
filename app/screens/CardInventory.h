#pragma once

#include "app/screens/CardDetail.h"
#include "app/screens/CardInventorySlot.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"
#include "world/cards/CardCatalogue.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Every card of a catalogue as a grid of collection slots, sixteen across on a 40-pixel pitch, in
// catalogue order ("ui/deck/inventory"); the card under the mouse is shown in a card detail and a
// clicked card is reported through `cardSelected`. The card export reads the catalogue's codes
// from it.
class CardInventory : public Window, public has_slots {
    VX_PERSISTABLE(CardInventory)

public:
    static constexpr const char* definitionName = "ui/deck/inventory";
    static constexpr int columns = 16;
    static constexpr int pitch = 40;

    template <BinderOf<CardInventory> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("catalogue", &CardInventory::catalogue)
            .bind("card", &CardInventory::card)
            .bind("background", &CardInventory::background)
            .template base<Window>();
    }

    CardInventory() = default;

    // The catalogue's codes, in its order.
    std::vector<std::string> cardCodes() const;
    // The slot showing that card; null when none does.
    std::shared_ptr<CardInventorySlot> findSlot(const std::string& cardName) const;

    // The detail hidden before the first frame; the grid built on the first restore only.
    bool onRestored() override;

    void onMouseOnCard(const std::string& cardName);
    void onMouseOffCard();
    void onSlotClicked(const std::string& cardName);

    signal1<const std::string&> cardSelected;
    std::shared_ptr<CardDetail> card;
    std::shared_ptr<Window> background;
    std::vector<std::shared_ptr<CardInventorySlot>> slots;
    std::shared_ptr<CardCatalogue> catalogue;
};

} // namespace vx
