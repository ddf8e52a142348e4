#pragma once

#include "tessera/DeckRecord.h"

#include <map>
#include <string>
#include <vector>

namespace vx {

// The player's collection.
struct InventoryRecord {
    int points = 0;
    std::map<std::string, int> packs; // pack name -> count
    std::map<std::string, int> cards; // card code -> count
    std::vector<DeckRecord> decks;

    // The count of that pack, 0 when there is none.
    int packCount(const std::string& packName) const;
    // Decks holding at least one non-empty card code.
    int countFilledDecks() const;

    bool operator==(const InventoryRecord&) const = default;
};

} // namespace vx
