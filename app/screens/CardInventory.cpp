/*
 * Builds a grid of slots from a catalogue and links them to one shared card detail. Pointing at a
 * slot shows and fills the detail, leaving it closes the detail, and a click is passed on through
 * cardSelected. The mouse handlers use the detail without a null check because onRestored refuses
 * an inventory that has none.
 */
#include "app/screens/CardInventory.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CardInventory)
VX_REGISTER_PERSISTABLE(CardInventory)

std::vector<std::string> CardInventory::cardCodes() const
{
    return catalogue ? catalogue->cards : std::vector<std::string>();
}

std::shared_ptr<CardInventorySlot> CardInventory::findSlot(const std::string& cardName) const
{
    for (const auto& slot : slots)
        if (slot->cardName == cardName)
            return slot;
    return nullptr;
}

bool CardInventory::onRestored()
{
    // The grid needs its codes and every pointed card goes to the detail.
    if (!catalogue || !card) {
        Trace::print("card inventory %s needs a catalogue and a card detail", name.c_str());
        return false;
    }
    addChild(false, card);
    if (background)
        addChild(false, background);
    card->closeDetail();
    // Runs what closing has posted right away, so the detail does not wait for a later update to
    // disappear.
    card->executePostedEvents();

    // Slots that exist already are kept, so another restore neither doubles the grid nor connects
    // the signals twice.
    if (slots.empty()) {
        int n = 0;
        for (const std::string& code : catalogue->cards) {
            std::shared_ptr<CardInventorySlot> slot;
            if (!PersistableFactory::instance()->restore(CardInventorySlot::definitionName, slot) || !slot)
                continue;
            // n counts the slots made, not the codes read, so a slot that could not be restored
            // leaves no gap. For n = 18 the column is 2 and the row 1, which gives the position
            // {80, 40}.
            slot->position = {(n % columns) * pitch, (n / columns) * pitch};
            slot->resetTransform();
            ++n;
            slot->setCard(code);
            slot->slotMouseOn.connect(this, &CardInventory::onMouseOnCard);
            slot->slotMouseOff.connect(this, &CardInventory::onMouseOffCard);
            slot->slotClicked.connect(this, &CardInventory::onSlotClicked);
            addChild(false, slot);
            slots.push_back(slot);
        }
    }
    return Window::onRestored();
}

void CardInventory::onMouseOnCard(const std::string& cardName)
{
    Trace::printChannels(TraceChannel::WindowEvents, "mouse on card");
    card->setShown(true, false);
    card->moveToFront = true;
    card->setCard(cardName);
}

void CardInventory::onMouseOffCard()
{
    Trace::printChannels(TraceChannel::WindowEvents, "mouse off card");
    card->closeDetail();
}

void CardInventory::onSlotClicked(const std::string& cardName)
{
    // Passes the click on only when a slot of this grid holds the card.
    for (const auto& slot : slots)
        if (slot->cardName == cardName)
            cardSelected(cardName);
}

} // namespace vx
