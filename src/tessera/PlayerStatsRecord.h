#pragma once

#include "tessera/XmlNode.h"

#include <map>
#include <string>
#include <vector>

namespace vx {

// A player's statistics.
struct PlayerStatsRecord {
    int playerId = 0;
    std::string name; // not carried by the statistics; the reader leaves it alone
    int rank = 0;
    int xp = 0;
    int rankXp = 0;
    int nextRankXp = 0;
    float constructedRating = 0;
    float ffaRating = 0;
    float sealedRating = 0;
    float randomTeamRating = 0;
    int constructedLosses = 0;
    int constructedWins = 0;
    int sealedLosses = 0;
    int sealedWins = 0;
    int ffaLosses = 0;
    int ffaWins = 0;
    int randomTeamLosses = 0;
    int randomTeamWins = 0;
    int extraReserveTime = 0;
    int extraDeckSlots = 0;
    int maxReplays = 0;
    int awards = 0;
    int awardsMax = 0;
    int medals = 0;
    int medalsMax = 0;
    int tournamentsGold = 0;
    int tournamentsSilver = 0;
    int tournamentsBronze = 0;
    std::map<int, int> coopLevels;     // mission number -> level reached
    std::map<int, int> campaignLevels; // mission number -> level reached
    std::map<int, int> trainingLevels; // mission number -> level reached
    std::vector<int> coopsUnlocked;
    std::vector<int> campaignsUnlocked;

    bool operator==(const PlayerStatsRecord&) const = default;
};

// Reads every member that is present. Always true.
bool readPlayerStats(const XmlNode* node, PlayerStatsRecord& out);

} // namespace vx
