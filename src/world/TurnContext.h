#pragma once

#include "world/HexCoord.h"
#include "world/KillRecord.h"
#include "world/Unit.h"

#include <cstdint>
#include <vector>

namespace vx {

class HexMap;
class Player;
class Teams;
class UnitHexIndex;

// What the turn processing hands every unit for one tick: the game state's random seed, the units
// in play, the hexes that block sight, the players, the sides, the map, the kills of the tick and,
// while the turn's ticks run, the units by hex (null elsewhere: the rules then look at every unit).
struct TurnContext {
    // Number of the tick within the turn; the unit rules do not read it.
    int32_t tick;
    uint32_t& seed;
    const Unit::Units& units;
    std::vector<HexCoord>& blockers;
    std::vector<Player>& players;
    const Teams& teams;
    HexMap& map;
    std::vector<KillRecord>& kills;
    UnitHexIndex* hexes;
    // Set where no unit of the list pursues: a moving unit then has no pursuer to look for.
    bool withoutPursuers = false;
    // Set where events the rules already played and told are played again: the moves are not told
    // a second time.
    bool replay = false;
};

} // namespace vx
