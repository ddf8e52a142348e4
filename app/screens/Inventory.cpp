/*
 * Common part of the card pools: it makes slots, routes their mouse signals to the card detail and
 * to selectCard, and keeps each slot's count and its display in step. Derived classes decide which
 * slots exist and where they sit.
 */
#include "app/screens/Inventory.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"

namespace vx {

void Inventory::onMouseOffCard()
{
    Trace::printChannels(TraceChannel::WindowEvents, "mouse off card");
    if (card)
        card->closeDetail();
}

void Inventory::onMouseOnCard(const std::string& cardName)
{
    Trace::printChannels(TraceChannel::WindowEvents, "mouse on card");
    if (!card)
        return;
    card->setShown(true, false);
    card->setCard(cardName);
    card->moveToFront = true;
}

bool Inventory::adoptDetail()
{
    // Every pointed card is written to the detail.
    if (!card) {
        Trace::print("inventory %s has no card detail", name.c_str());
        return false;
    }
    addChild(false, card);
    card->closeDetail();
    return true;
}

std::shared_ptr<CardInventorySlot> Inventory::makeSlot(const std::string& cardName)
{
    std::shared_ptr<CardInventorySlot> slot;
    if (!PersistableFactory::instance()->restore(CardInventorySlot::definitionName, slot) || !slot)
        return nullptr;
    slot->setCard(cardName);
    // Each slot is newly restored, so these connections are made once per slot; a click reaches
    // the derived class's selectCard.
    slot->slotMouseOn.connect(this, &Inventory::onMouseOnCard);
    slot->slotMouseOff.connect(this, &Inventory::onMouseOffCard);
    slot->slotClicked.connect(this, &Inventory::selectCard);
    return slot;
}

void Inventory::placeInCell(CardInventorySlot& slot, const Vector2i& at)
{
    slot.position = at;
    slot.resetTransform();
    slot.size = cellSize;
    slot.resetTransform();
}

bool Inventory::takeFrom(CardInventorySlot& slot)
{
    // The count never drops below zero here: from 1, the first call leaves 0 and returns true, the
    // next changes nothing and returns false.
    if (slot.count <= 0)
        return false;
    --slot.count;
    slot.refreshCount();
    return true;
}

void Inventory::giveTo(CardInventorySlot& slot, int count)
{
    slot.count += count;
    slot.refreshCount();
}

} // namespace vx
