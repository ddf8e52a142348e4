#include "tessera/InventoryRecord.h"

#include <algorithm>

namespace vx {

int InventoryRecord::packCount(const std::string& packName) const
{
    const auto it = packs.find(packName);
    return it == packs.end() ? 0 : it->second;
}

int InventoryRecord::countFilledDecks() const
{
    return static_cast<int>(std::count_if(decks.begin(), decks.end(), [](const DeckRecord& deck) {
        return std::any_of(deck.cards.begin(), deck.cards.end(), [](const std::string& code) { return !code.empty(); });
    }));
}

} // namespace vx
