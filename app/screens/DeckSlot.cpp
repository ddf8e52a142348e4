/*
 * Presents one deck through three child windows, and passes a click on "select" out as a signal
 * carrying the slot's number. Restoring must succeed before the other methods are used, because it
 * checks the children that they dereference and connects the tray's mouse signal.
 */
#include "app/screens/DeckSlot.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(DeckSlot)
VX_REGISTER_PERSISTABLE(DeckSlot)

bool DeckSlot::onRestored()
{
    // All three parts are required: filling, clearing and locking use them with no null check of
    // their own.
    if (!deckName || !cardTray || !padlock) {
        Trace::print("deck slot %s needs a deck name, a card tray and a padlock", name.c_str());
        return false;
    }
    addChild(false, deckName);
    addChild(false, cardTray);
    addChild(false, padlock);
    cardTray->mouseOnCard.connect(this, &DeckSlot::onTrayMouseOnCard);
    return Window::onRestored();
}

void DeckSlot::setCardNames(const std::vector<std::string>& codes)
{
    // A shorter deck must not leave the cards of the deck shown before.
    cardTray->clearCards();
    cardTray->setCardNames(codes);
}

std::vector<std::string> DeckSlot::getCardNames() const
{
    return cardTray->getCardNames();
}

void DeckSlot::clear()
{
    deckName->text.clear();
    cardTray->clearCards();
    padlock->setShown(true, false);
}

void DeckSlot::setLocked(bool locked)
{
    padlock->setShown(locked, false);
}

void DeckSlot::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "select") {
        selected(slot);
        return;
    }
    Window::onCommand(type, childName);
}

void DeckSlot::onTrayMouseOnCard()
{
    // Only a flag is raised here; no reordering happens inside the tray's signal.
    moveToFront = true;
}

} // namespace vx
