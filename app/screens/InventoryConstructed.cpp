/*
 * Keeps one slot per catalogue card and shows those of a single category at a time in the grid.
 * onRestored fills slots once, and selectCategory rebuilds shownSlots from it whenever the
 * category changes. Selecting, adding and taking a card search slots by name rather than
 * shownSlots, so they also reach cards of a category that is not on show.
 */
#include "app/screens/InventoryConstructed.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(InventoryConstructed)
VX_REGISTER_PERSISTABLE(InventoryConstructed)

const std::array<const char*, 11> InventoryConstructed::categories = {"discountUnits", "buffedUnits", "heal",
    "mercenaries", "heroes", "damageArmor", "movementTransport", "visionRange", "superBuffs", "debuffs", "special"};

bool InventoryConstructed::onRestored()
{
    if (!catalogue) {
        Trace::print("inventory %s has no catalogue", name.c_str());
        return false;
    }
    if (!adoptDetail() || !Window::onRestored())
        return false;
    // A further restore keeps the slots with their counts and the category on show.
    if (!slots.empty())
        return true;
    for (const std::string& code : catalogue->cards) {
        const std::shared_ptr<CardInventorySlot> slot = makeSlot(code);
        if (!slot)
            continue;
        slot->clearPendingEvents();
        slot->executeEvent("close");
        addChild(false, slot);
        slots.push_back(slot);
    }
    // category is still empty on the first restore, so this call passes the same-category check
    // and lays out the first tab.
    selectCategory(categories[0]);
    return true;
}

std::shared_ptr<CardInventorySlot> InventoryConstructed::findSlot(const std::string& cardName) const
{
    // A slot whose card has no definition holds no name and is never found.
    if (cardName.empty())
        return nullptr;
    const auto found =
        std::find_if(slots.begin(), slots.end(), [&](const auto& slot) { return slot->cardName == cardName; });
    return found == slots.end() ? nullptr : *found;
}

void InventoryConstructed::selectCard(const std::string& cardName)
{
    if (findSlot(cardName))
        cardSelected(cardName);
}

void InventoryConstructed::clear()
{
    // Only the counts go: slots and the layout stay, so addCard finds the same slots afterwards.
    for (const auto& slot : slots) {
        slot->count = 0;
        slot->refreshCount();
    }
}

bool InventoryConstructed::addCard(const std::string& cardName, int count)
{
    const auto slot = findSlot(cardName);
    if (!slot)
        return false;
    giveTo(*slot, count);
    return true;
}

bool InventoryConstructed::takeCard(const std::string& cardName)
{
    const auto slot = findSlot(cardName);
    return slot && takeFrom(*slot);
}

void InventoryConstructed::selectCategory(const std::string& categoryName)
{
    if (categoryName == category)
        return;
    category = categoryName;
    for (const auto& slot : shownSlots) {
        slot->clearPendingEvents();
        slot->executeEvent("close");
    }
    shownSlots.clear();
    for (const auto& slot : slots) {
        if (slot->cardName.empty() || slot->category != category)
            continue;
        // The number of slots shown so far is the next cell. The eighth slot has k = 7, which is
        // column 1 and row 1: with 99 x 65 cells it lies at (281, 67).
        const auto k = static_cast<int32_t>(shownSlots.size());
        placeInCell(*slot, {origin.x + (k % columns) * cellSize.x, origin.y + (k / columns) * cellSize.y});
        shownSlots.push_back(slot);
        slot->setShown(true, false);
    }
}

void InventoryConstructed::onCommand(int type, const std::string& childName)
{
    // Keys and every other kind of command end here.
    if (type != WindowCommandType::click || childName == category)
        return;
    // childName is a std::string, so this compares the text and not the pointers.
    if (std::find_if(categories.begin(), categories.end(), [&](const char* c) { return childName == c; })
        != categories.end()) {
        selectCategory(childName);
        return;
    }
    Window::onCommand(type, childName);
}

} // namespace vx
