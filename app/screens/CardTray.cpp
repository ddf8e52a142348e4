/*
 * Lays out a row of card slots copied from one prototype, fills and reads them as card names, and
 * drives one shared detail window from the slots' mouse signals. The slots are the only store of
 * the deck: a name goes in through setCard and is read back from cardName, so no second list has
 * to be kept in step. The slot handlers use the detail without a null test, which holds because
 * onRestored fails without one. canAddCard only judges a card and addCard does not call it, so a
 * caller that wants the deck rules enforced asks first.
 */
#include "app/screens/CardTray.h"

#include "brask/Trace.h"
#include "world/cards/CardDesc.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CardTray)
VX_REGISTER_PERSISTABLE(CardTray)

bool CardTray::onRestored()
{
    // The detail is written on every mouse-over and every slot is a copy of the prototype.
    if (!card) {
        Trace::print("card tray %s has no card detail", name.c_str());
        return false;
    }
    // A tray of zero slots copies nothing and so needs no prototype.
    if (slotCount > 0 && !slotPrototype) {
        Trace::print("card tray %s has no slot prototype", name.c_str());
        return false;
    }
    addChild(false, card);
    card->closeDetail();
    buildSlots();
    return Window::onRestored();
}

void CardTray::buildSlots()
{
    // Slots from an earlier build go first, so that building again does not append a second row.
    destroySlots();
    int32_t x = horizontalMargin;
    const int32_t y = verticleMargin;
    int32_t tallest = 0;
    for (int32_t i = 0; i < slotCount; ++i) {
        auto slot = std::make_shared<CardControl>(*slotPrototype);
        slot->position = {x, y};
        slot->resetTransform();
        slots.push_back(slot);
        addChild(false, slot);
        slot->name = "card" + std::to_string(i);
        slot->mouseOn.connect(this, &CardTray::onSlotMouseOn);
        slot->mouseOff.connect(this, &CardTray::onSlotMouseOff);
        slot->clicked.connect(this, &CardTray::onSlotClicked);
        slot->slotIndex = i;
        tallest = std::max(tallest, slot->size.y);
        x += slot->size.x + spacing;
    }
    // After the loop x lies one spacing past the last slot, so that spacing is taken off before
    // the right margin is added. With margin 10, spacing 5 and three slots 50 wide, x ends at 175
    // and the width is 180.
    size = {x + horizontalMargin - spacing, tallest + 2 * verticleMargin};
    resetTransform();
}

void CardTray::destroySlots()
{
    for (const auto& slot : slots) {
        if (slot->show) {
            slot->close();
            continue;
        }
        // A hidden window is not updated, so its close would never end: it leaves the tree now.
        children.remove(slot);
        slot->setParent(nullptr);
        slot->removeOnClose = true;
    }
    // A shown slot may still be closing, but once out of this list no card call reaches it.
    slots.clear();
}

void CardTray::setCards(const std::vector<PlayerCard>& hand)
{
    // A hand names only the slots it fills, so a card from the previous hand would otherwise stay
    // in a slot that is now empty.
    clearCards();
    for (const PlayerCard& held : hand) {
        // Unsigned, so that a negative index is outside too.
        if (static_cast<uint32_t>(held.slot) < slots.size())
            slots[static_cast<size_t>(held.slot)]->setCard(held.code);
    }
}

void CardTray::setCardNames(const std::vector<std::string>& names)
{
    const size_t count = std::min(names.size(), slots.size());
    if (names.size() > slots.size())
        Trace::print("card tray %s: %zu cards for %zu slots, the rest left out", name.c_str(), names.size(),
            slots.size());
    for (size_t i = 0; i < count; ++i)
        slots[i]->setCard(names[i]);
}

std::vector<std::string> CardTray::getCardNames() const
{
    std::vector<std::string> names;
    names.reserve(slots.size());
    for (const auto& slot : slots)
        names.push_back(slot->cardName);
    return names;
}

void CardTray::clearCards()
{
    for (const auto& slot : slots)
        slot->setCard("");
}

bool CardTray::addCard(const std::string& cardName)
{
    // The search runs from the left, so a gap left by takeCard is filled before the slots after
    // it: with "a", "", "c" the new card goes to index 1.
    const auto empty =
        std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->cardName.empty(); });
    if (empty == slots.end())
        return false;
    if ((*empty)->setCard(cardName))
        return true;
    // A card that cannot be shown would hold the slot invisibly: the slot stays empty.
    (*empty)->setCard("");
    return false;
}

std::string CardTray::takeCard(int slotIndex)
{
    if (static_cast<uint32_t>(slotIndex) >= slots.size())
        return {};
    const auto& slot = slots[static_cast<size_t>(slotIndex)];
    // The name must be a copy, taken before the slot is emptied.
    std::string taken = slot->cardName;
    slot->setCard("");
    return taken;
}

bool CardTray::canAddCard(const std::string& cardName) const
{
    std::shared_ptr<CardDesc> desc;
    if (!CardDesc::restore(cardName, desc))
        return false;
    // These are the copies already in the row, without the new card: with a limit of 3, two copies
    // still let a third in.
    const auto copies =
        std::count_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot->cardName == cardName; });
    if (copies >= CardDesc::maxCopies) {
        Trace::print("already 3 of this card in the deck");
        return false;
    }
    if (copies >= 1 && desc->hero) {
        Trace::print("you can only have 1 of each hero card in a deck");
        return false;
    }
    return true;
}

void CardTray::onSlotMouseOn(const std::string& cardName)
{
    card->setShown(true, false);
    // Over the slots it overlaps, as the collection grid's detail is over its cells.
    card->moveToFront = true;
    card->setCard(cardName);
    mouseOnCard();
}

void CardTray::onSlotMouseOff()
{
    card->closeDetail();
}

void CardTray::onSlotClicked(const std::string& cardName, int slotIndex)
{
    // Closed before the signal, so a listener that takes the card out does not leave the detail
    // open on it.
    card->closeDetail();
    cardClicked(cardName, slotIndex);
}

} // namespace vx
