/*
 * Copies a statistics node into a record: single values first, then three level tables and two
 * lists of unlocked numbers. Single values overwrite their fields, while the table and list
 * helpers add to what the record already holds, so a caller who wants just this node's data passes
 * a fresh record. Unreadable entries are skipped without failing the read.
 */
#include "tessera/PlayerStatsRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

namespace {

// An array of {number, level} structs; a later number wins.
void readLevels(const XmlNode* list, std::map<int, int>& out)
{
    int count = 0;
    // The list is dereferenced only once arraySize has accepted it.
    if (!arraySize(list, count))
        return;
    for (int i = 0; i < count; ++i) {
        const XmlNode* element = list->at(i);
        int32_t number = 0;
        int32_t level = 0;
        // Both members must be read before anything is stored. Elements {3, 1} and {3, 2} leave 3
        // -> 2, while a later {3} without a level keeps that entry.
        if (memberInt(element, "number", number) && memberInt(element, "level", level))
            out[number] = level;
    }
}

// Appends the int elements in array order. An array of 4, "x", 7 adds 4 and 7, so positions in the
// result need not match positions in the array.
void readInts(const XmlNode* list, std::vector<int>& out)
{
    int count = 0;
    if (!arraySize(list, count))
        return;
    for (int i = 0; i < count; ++i) {
        int32_t value = 0;
        const XmlNode* element = list->at(i);
        if (element && element->getInt(value))
            out.push_back(value);
    }
}

} // namespace

bool readPlayerStats(const XmlNode* node, PlayerStatsRecord& out)
{
    memberInt(node, "playerId", out.playerId);
    memberInt(node, "rank", out.rank);
    memberInt(node, "xp", out.xp);
    memberInt(node, "rankXp", out.rankXp);
    memberInt(node, "nextRankXp", out.nextRankXp);
    memberFloat(node, "constructedRating", out.constructedRating);
    memberFloat(node, "ffaRating", out.ffaRating);
    memberFloat(node, "sealedRating", out.sealedRating);
    memberFloat(node, "randomTeamRating", out.randomTeamRating);
    memberInt(node, "constructedLosses", out.constructedLosses);
    memberInt(node, "constructedWins", out.constructedWins);
    memberInt(node, "sealedLosses", out.sealedLosses);
    memberInt(node, "sealedWins", out.sealedWins);
    memberInt(node, "ffaLosses", out.ffaLosses);
    memberInt(node, "ffaWins", out.ffaWins);
    memberInt(node, "randomTeamLosses", out.randomTeamLosses);
    memberInt(node, "randomTeamWins", out.randomTeamWins);
    memberInt(node, "extraReserveTime", out.extraReserveTime);
    memberInt(node, "extraDeckSlots", out.extraDeckSlots);
    memberInt(node, "maxReplays", out.maxReplays);
    memberInt(node, "awards", out.awards);
    memberInt(node, "awardsMax", out.awardsMax);
    memberInt(node, "medals", out.medals);
    memberInt(node, "medalsMax", out.medalsMax);
    memberInt(node, "tournamentsGold", out.tournamentsGold);
    memberInt(node, "tournamentsSilver", out.tournamentsSilver);
    memberInt(node, "tournamentsBronze", out.tournamentsBronze);
    readLevels(memberNode(node, "coops"), out.coopLevels);
    // This member name is all lower case and differs from the field's name, unlike
    // "campaignsUnlocked" below.
    readLevels(memberNode(node, "campaignmissions"), out.campaignLevels);
    readLevels(memberNode(node, "training"), out.trainingLevels);
    readInts(memberNode(node, "coopsUnlocked"), out.coopsUnlocked);
    readInts(memberNode(node, "campaignsUnlocked"), out.campaignsUnlocked);
    return true;
}

} // namespace vx
