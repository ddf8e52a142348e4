/*
 * Reads prizes singly or as a list. readPrizeList walks an array and hands each element to
 * readPrizeRecord, which takes whatever members it finds. A single read appends cards and leaves
 * absent fields alone, so the list starts every element from a fresh prize.
 */
#include "tessera/PrizeRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

// The output comes first here, unlike in readPrizeList.
bool readPrizeRecord(PrizeRecord& out, const XmlNode* node)
{
    memberInt(node, "packs", out.packs);
    const XmlNode* cards = memberNode(node, "cards");
    int count = 0;
    if (arraySize(cards, count)) {
        for (int i = 0; i < count; ++i) {
            // Declared inside the loop because a stored code is moved out of it.
            std::string code;
            const XmlNode* element = cards->at(i);
            if (element && element->getString(code))
                out.cards.push_back(std::move(code));
        }
    }
    memberInt(node, "points", out.points);
    memberInt(node, "proPoints", out.proPoints);
    memberInt(node, "deckSlots", out.deckSlots);
    memberInt(node, "reserveTime", out.reserveTime);
    memberInt(node, "xp", out.xp);
    memberInt(node, "cash", out.cash);
    memberInt(node, "tournamentId", out.tournamentId);
    memberBool(node, "qualification", out.qualification);
    memberString(node, "tournamentName", out.tournamentName);
    memberString(node, "custom", out.custom);
    return true;
}

void readPrizeList(const XmlNode* node, std::vector<PrizeRecord>& out)
{
    int count = 0;
    if (!arraySize(node, count))
        return;
    for (int i = 0; i < count; ++i) {
        const XmlNode* element = node->at(i);
        // A null element adds nothing, so the result can be shorter than the array; an element
        // without known members still adds an empty prize.
        if (!element)
            continue;
        PrizeRecord prize;
        readPrizeRecord(prize, element);
        out.push_back(std::move(prize));
    }
}

} // namespace vx
