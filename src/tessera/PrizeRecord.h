#pragma once

#include "tessera/XmlNode.h"

#include <string>
#include <vector>

namespace vx {

// One prize; a fresh one holds nothing.
struct PrizeRecord {
    int packs = 0;
    std::vector<std::string> cards;
    int points = 0;
    int proPoints = 0;
    int deckSlots = 0;
    int reserveTime = 0;
    int tournamentId = 0;
    int xp = 0;
    int cash = 0;
    bool qualification = false;
    std::string tournamentName;
    std::string custom;

    bool operator==(const PrizeRecord&) const = default;
};

// Reads each member that is present; of "cards" only the string elements. Always true.
bool readPrizeRecord(PrizeRecord& out, const XmlNode* node);
// Appends one fresh prize per element of an array; nothing when the node is no array.
void readPrizeList(const XmlNode* node, std::vector<PrizeRecord>& out);

} // namespace vx
