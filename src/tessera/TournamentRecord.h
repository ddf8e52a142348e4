#pragma once

#include "tessera/PrizeTier.h"
#include "tessera/TournamentGame.h"
#include "tessera/TournamentPlayer.h"
#include "tessera/ValueTables.h"
#include "tessera/XmlNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// One tournament in full.
struct TournamentRecord {
    int tournamentId = 0;
    std::string name;
    TournamentType type = TournamentType::Ffa;
    int64_t start = 0;
    TournamentState state = TournamentState::Registering;
    int teamsPerGame = 0;
    int playersPerTeam = 0;
    int maxRounds = 0;
    int minPlayers = 0;
    int turnFrequency = 0;
    int round = 0;
    bool inviteOnly = false;
    bool roundStartTimer = false;
    int64_t roundStartTime = 0;
    std::string prizeCode;
    int pointCost = 0;
    int packCost = 0;
    std::vector<PrizeTier> prizeTiers;
    std::vector<TournamentPlayer> players;
    std::vector<TournamentGame> games;

    // Whether a pushed status differs from the copy on screen: identity, schedule, state,
    // players and games count; costs, prizes and the round timer do not.
    bool operator==(const TournamentRecord& other) const;
};

// Reads the members that are present and appends to the lists (pass a fresh record). False for
// a null node, or when "players", "games" or "prizes" is present but no array. A game without a
// "players" array ends the list of games.
bool readTournamentRecord(const XmlNode* node, TournamentRecord& out);
// Whether a pushed tournament carries what a page needs to show it at all: its id, name, a known
// state, start, players and games. A type of unknown text is no reason to refuse it (it keeps the
// record's default), one of another kind is.
bool isWholeTournamentRecord(const XmlNode* node);

} // namespace vx
