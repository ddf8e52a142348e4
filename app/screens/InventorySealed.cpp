/*
 * Grows a grid of card slots as cards are given. addCard looks a card up in slotMap and has
 * createSlot make its slot when there is none, while takeCard and selectCard work only on cards
 * already there. The size of slotMap doubles as the index of the next free cell, so entries are
 * removed only all together, in clear.
 */
#include "app/screens/InventorySealed.h"

#include "brask/Trace.h"

namespace vx {

VX_DEFINE_PERSISTABLE(InventorySealed)
VX_REGISTER_PERSISTABLE(InventorySealed)

bool InventorySealed::onRestored()
{
    return adoptDetail() && Window::onRestored();
}

std::shared_ptr<CardInventorySlot> InventorySealed::findSlot(const std::string& cardName) const
{
    const auto found = slotMap.find(cardName);
    return found == slotMap.end() ? nullptr : found->second;
}

void InventorySealed::selectCard(const std::string& cardName)
{
    if (findSlot(cardName))
        cardSelected(cardName);
}

void InventorySealed::clear()
{
    // The old slots leave the tree at once: left there, they would lie under the new ones.
    for (const auto& [cardName, slot] : slotMap) {
        slot->clearPendingEvents();
        slot->removed = true;
        children.remove(slot);
        slot->setParent(nullptr);
    }
    // With the map empty, createSlot counts from cell 0 again.
    slotMap.clear();
}

bool InventorySealed::addCard(const std::string& cardName, int count)
{
    if (cardName.empty())
        return false;
    std::shared_ptr<CardInventorySlot> slot = findSlot(cardName);
    if (!slot)
        slot = createSlot(cardName);
    if (!slot) {
        Trace::print("inventory %s: no slot for card %s", name.c_str(), cardName.c_str());
        return false;
    }
    giveTo(*slot, count);
    return true;
}

bool InventorySealed::takeCard(const std::string& cardName)
{
    const auto slot = findSlot(cardName);
    return slot && takeFrom(*slot);
}

std::shared_ptr<CardInventorySlot> InventorySealed::createSlot(const std::string& cardName)
{
    // Read before the new slot is stored. The tenth card has k = 9, which is column 1 and row 1,
    // at (107, 101). The map sorts by name, but a slot keeps the cell it got on arrival.
    const auto k = static_cast<int32_t>(slotMap.size());
    const std::shared_ptr<CardInventorySlot> slot = makeSlot(cardName);
    // A card that cannot be shown could never go into a deck: it takes no cell.
    if (!slot || slot->cardName.empty())
        return nullptr;
    placeInCell(*slot, {origin.x + (k % columns) * cellSize.x, origin.y + (k / columns) * cellSize.y});
    addChild(false, slot);
    slotMap[cardName] = slot;
    return slot;
}

} // namespace vx
