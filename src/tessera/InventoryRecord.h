#pragma once

#include "tessera/DeckRecord.h"
#include "tessera/XmlNode.h"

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

// A table from code to count: the member must be present; a struct gives one entry per member
// (a count that is not an int is 0), anything else an empty table.
bool readCodeTable(const XmlNode* member, std::map<std::string, int>& out);
// The members cards, packs (tables) and points, in this order; false at the first that fails.
// The decks are left alone.
bool readInventory(const XmlNode* node, InventoryRecord& out);

} // namespace vx
