#pragma once

#include "app/screens/CardDetail.h"
#include "app/screens/CardInventorySlot.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/Window.h"
#include "world/cards/CardCatalogue.h"

#include <memory>
#include <string>

namespace vx {

// The deck builder's pool of cards that may go into a deck, each with its count of free copies.
// The definition chooses the kind: the whole collection by category (InventoryConstructed) or
// the sealed pool of a game (InventorySealed). A clicked card is offered through `cardSelected`;
// the owner moves copies out with takeCard and back with addCard.
class Inventory : public Window, public has_slots {
public:
    // The cell of one card in either kind's grid.
    static constexpr Vector2i cellSize{99, 65};

    const char* getClassName() const override { return "Inventory"; }

    // The mouse left a slot: the detail closes.
    virtual void onMouseOffCard();
    // The mouse rests on a slot: the detail shows that card, in front of the slots.
    virtual void onMouseOnCard(const std::string& cardName);
    // A slot was clicked: `cardSelected` when a slot holds the card, whatever its count.
    virtual void selectCard(const std::string& cardName) = 0;
    // Every free copy forgotten.
    virtual void clear() = 0;
    // Copies given back; false for a card the inventory has no slot for (and for "").
    virtual bool addCard(const std::string& cardName, int count) = 0;
    // One copy taken out; false when none is free.
    virtual bool takeCard(const std::string& cardName) = 0;

    signal1<const std::string&> cardSelected;
    // The card codes, in catalogue order (the constructed kind's slots).
    std::shared_ptr<CardCatalogue> catalogue;
    // Shown over the slots while the mouse rests on one; a child.
    std::shared_ptr<CardDetail> card;

protected:
    Inventory() = default;
    Inventory(const Inventory&) = default;

    // The detail becomes a closed child; false (traced) without one.
    bool adoptDetail();
    // A slot restored from "ui/deck/cardInventorySlot" and given the card, its pointer and click
    // reported here; null when the slot definition cannot be restored.
    std::shared_ptr<CardInventorySlot> makeSlot(const std::string& cardName);
    // A grid cell of 99 x 65 at that place.
    static void placeInCell(CardInventorySlot& slot, const Vector2i& at);
    // One copy out of the slot: false when none is free.
    static bool takeFrom(CardInventorySlot& slot);
    static void giveTo(CardInventorySlot& slot, int count);
};

} // namespace vx
