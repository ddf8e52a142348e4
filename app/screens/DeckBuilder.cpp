/*
 * Moves card copies between an inventory and a deck tray so that a copy is in one or the other.
 * Clicks on either side arrive as signals connected on restore, and a whole deck is loaded or
 * emptied through the same take and add calls. The commands save and cancel change nothing here
 * and only emit.
 */
#include "app/screens/DeckBuilder.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(DeckBuilder)
VX_REGISTER_PERSISTABLE(DeckBuilder)

bool DeckBuilder::onRestored()
{
    // The builder is nothing without its pool and its tray.
    if (!inventory || !deck || !deckName) {
        Trace::print("deck builder %s needs an inventory, a deck and a deck name", name.c_str());
        return false;
    }
    addChild(false, inventory);
    addChild(false, deck);
    addChild(false, deckName);
    // The handlers connected here use the tray and inventory without null checks, relying on the
    // test above.
    inventory->cardSelected.connect(this, &DeckBuilder::onInventoryCardSelected);
    deck->cardClicked.connect(this, &DeckBuilder::onTrayCardClicked);
    return Window::onRestored();
}

void DeckBuilder::setDeck(const std::vector<std::string>& cards)
{
    // The old deck's copies must be back first: the new deck may need the same ones.
    clearDeck();
    if (!deck || !inventory)
        return;
    const size_t placed = std::min(cards.size(), deck->slots.size());
    if (cards.size() > placed)
        Trace::print("deck builder %s: %zu cards for %zu slots, the rest left out", name.c_str(), cards.size(),
            deck->slots.size());
    for (size_t i = 0; i < placed; ++i) {
        // A copy is taken before its slot is set. With two copies free and three asked for, the
        // third slot stays empty.
        if (!cards[i].empty() && inventory->takeCard(cards[i]))
            deck->slots[i]->setCard(cards[i]);
    }
}

void DeckBuilder::clearDeck()
{
    if (!deck || !inventory)
        return;
    // This counts slots, not cards, so cards behind a gap are returned too.
    const size_t count = deck->getCardNames().size();
    for (size_t i = 0; i < count; ++i) {
        const std::string code = deck->takeCard(static_cast<int>(i));
        if (!code.empty())
            inventory->addCard(code, 1);
    }
}

std::vector<std::string> DeckBuilder::getCardNames() const
{
    return deck ? deck->getCardNames() : std::vector<std::string>();
}

std::string DeckBuilder::getDeckName() const
{
    return deckName ? deckName->text : std::string();
}

void DeckBuilder::onGetPlayerInventory(int /*playerId*/, const InventoryRecord& record)
{
    // Emptying the tray must precede the refill: a record of 3 copies with 1 still in the tray
    // would otherwise end as 4.
    clearDeck();
    if (!inventory)
        return;
    inventory->clear();
    for (const auto& [code, count] : record.cards)
        inventory->addCard(code, count);
}

void DeckBuilder::onInventoryCardSelected(const std::string& cardName)
{
    const std::vector<std::string> names = getCardNames();
    // No empty entry means the tray is full; without a tray the list is empty, which also returns
    // before deck is used.
    if (std::find(names.begin(), names.end(), std::string()) == names.end())
        return;
    // The deck rule is asked first, so a refused card never leaves the inventory.
    if (!deck->canAddCard(cardName) || !inventory->takeCard(cardName))
        return;
    if (!deck->addCard(cardName))
        inventory->addCard(cardName, 1); // the tray could not show it: the copy stays free
}

void DeckBuilder::onTrayCardClicked(const std::string& /*cardName*/, int slotIndex)
{
    // The copy the slot held goes back, so that no copy is made from nothing.
    const std::string taken = deck->takeCard(slotIndex);
    // A click on an empty slot yields no code and adds nothing.
    if (!taken.empty())
        inventory->addCard(taken, 1);
}

void DeckBuilder::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click) {
        if (childName == "cancel") {
            cancelled();
            return;
        }
        if (childName == "save") {
            saved();
            return;
        }
        if (childName == "clear") {
            clearDeck();
            return;
        }
    }
    Window::onCommand(type, childName);
}

} // namespace vx
