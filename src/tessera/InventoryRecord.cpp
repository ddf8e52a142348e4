/*
 * Turns a collection node into count tables and answers questions about them. readInventory passes
 * the cards and packs members through readCodeTable, which replaces a table's contents, and then
 * reads points. A failure midway leaves the earlier tables already replaced.
 */
#include "tessera/InventoryRecord.h"

#include "tessera/XmlMembers.h"
#include "tessera/XmlStruct.h"

#include <algorithm>

namespace vx {

int InventoryRecord::packCount(const std::string& packName) const
{
    // find adds no entry for an unknown name, as operator[] would.
    const auto it = packs.find(packName);
    return it == packs.end() ? 0 : it->second;
}

int InventoryRecord::countFilledDecks() const
{
    return static_cast<int>(std::count_if(decks.begin(), decks.end(), [](const DeckRecord& deck) {
        // Cards {"", "A1"} make a deck count once; {"", ""} or no cards at all do not.
        return std::any_of(deck.cards.begin(), deck.cards.end(), [](const std::string& code) { return !code.empty(); });
    }));
}

bool readCodeTable(const XmlNode* member, std::map<std::string, int>& out)
{
    if (!member)
        return false;
    // Cleared only after the null check, so a missing member leaves the old table untouched.
    out.clear();
    // Codes are data and may hold any character, points included: walk the members themselves.
    if (const auto* table = dynamic_cast<const XmlStruct*>(member)) {
        for (const auto& [code, value] : table->members) {
            int32_t count = 0;
            if (!value->getInt(count))
                count = 0;
            out[code] = count;
        }
    }
    return true;
}

bool readInventory(const XmlNode* node, InventoryRecord& out)
{
    return readCodeTable(memberNode(node, "cards"), out.cards) && readCodeTable(memberNode(node, "packs"), out.packs) &&
        memberInt(node, "points", out.points);
}

} // namespace vx
