/*
 * Connects a row of card controls to one shared detail. Pointing at a control shows its card
 * there, leaving it closes the detail, and a click goes on to the panel's owner with the card and
 * the slot's index.
 */
#include "app/screens/CardPanel.h"

#include "brask/Trace.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CardPanel)
VX_REGISTER_PERSISTABLE(CardPanel)

bool CardPanel::onRestored()
{
    // Every mouse-over writes to the detail: a panel without one is refused.
    if (!card) {
        Trace::print("card panel %s has no card detail", name.c_str());
        return false;
    }
    addChild(false, card);
    card->closeDetail();
    for (const auto& slot : slots) {
        // The list may hold empty entries; they are passed over and the rest are still connected.
        if (!slot)
            continue;
        addChild(false, slot);
        slot->mouseOn.connect(this, &CardPanel::onSlotMouseOn);
        slot->mouseOff.connect(this, &CardPanel::onSlotMouseOff);
        slot->clicked.connect(this, &CardPanel::onSlotClicked);
    }
    return Window::onRestored();
}

void CardPanel::onSlotMouseOn(const std::string& cardName)
{
    card->setShown(true, false);
    card->setCard(cardName);
}

void CardPanel::onSlotMouseOff()
{
    card->closeDetail();
}

void CardPanel::onSlotClicked(const std::string& cardName, int slotIndex)
{
    // Closed before the signal, so the detail is already on its way out when the receivers of
    // cardClicked run.
    card->closeDetail();
    cardClicked(cardName, slotIndex);
}

} // namespace vx
