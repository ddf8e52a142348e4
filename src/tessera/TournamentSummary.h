#pragma once

#include "tessera/PrizeRecord.h"
#include "tessera/ValueTables.h"
#include "tessera/XmlNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// One row of the pushed tournament list.
struct TournamentSummary {
    int tournamentId = 0;
    TournamentState state = TournamentState::Registering;
    TournamentType type = TournamentType::Constructed1v1;
    std::string name;
    int64_t start = 0;
    int round = 0;
    bool sitngo = false;
    int teamsPerGame = 0;
    int playersPerTeam = 0;
    int maxRounds = 0;
    int playersEntered = 0;
    int sitngoCount = 0;
    int pointCost = 0;
    int packCost = 0;
    std::string prizeCode;
    std::vector<PrizeRecord> prizes;

    bool operator==(const TournamentSummary&) const = default;
};

// A fresh row from a struct with an id, a known state, a name and a start; the other members may
// be absent (an absent type, or a type text this client does not know, is 1v1Constructed). False
// for anything else or a member of the wrong kind: such an entry is no tournament to show.
bool readTournamentSummary(const XmlNode* node, TournamentSummary& row);

} // namespace vx
