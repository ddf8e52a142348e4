#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/GameOutcome.h"
#include "world/GameTriggers.h"
#include "world/HexCoord.h"
#include "world/Objectives.h"
#include "world/Player.h"
#include "world/PlayerColor.h"
#include "world/Teams.h"
#include "world/Unit.h"
#include "world/UnitDisplayFactory.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The whole state of one game at one moment: settings, players and their teams, every unit in
// play, the outcome once the game is over, the mission's objectives and triggers, and what the
// turn processing carries from turn to turn. The server sends each player's view of a game as a
// HexState document; the client restores such documents into the states it plays back and edits,
// again and again into the same object.
class HexState : public Persistable {
    VX_PERSISTABLE(HexState)
public:
    static void bindFields(ObjectBinder<HexState>& b);

    // blindNewUnits: units inserted later see nothing (the state a turn is edited in).
    explicit HexState(bool blindNewUnits = false)
        : blindNewUnits(blindNewUnits)
    {
    }
    // Copies share the units and the display factory; players, teams, outcome and the rest are
    // copied by value, objectives cloned.
    HexState(const HexState&) = default;
    HexState& operator=(const HexState&) = default;

    // A new game: settings and players from the arguments, nextId 1, version 0, then the
    // derivations of a restore.
    bool setup(const std::string& gameName, uint32_t gameMapId, const std::string& mapFile, int32_t gold,
               uint32_t pointsToWin, const std::vector<Player>& gamePlayers);

    // Detaches the displays and drops units, players and teams before a new document is read.
    bool preRestore() override;
    // Gives the units displays, reports duplicate unit ids (answering false), collects the
    // line-of-sight blockers and fills the player-to-team map.
    bool onRestored() override;

    // Neutral for player 0 and for an id that is not among the players (the latter asserts).
    PlayerColor playerColor(uint32_t playerId) const;

    // Stores the factory and, while displays are enabled, gives every unit a display.
    void setDisplayFactory(std::shared_ptr<UnitDisplayFactory> factory);
    const std::shared_ptr<UnitDisplayFactory>& getDisplayFactory() const { return displayFactory_; }
    // A display for every unit from the factory, in list order; stops with false at the first
    // that cannot be made or attached.
    bool createDisplays();
    // Brings every display into the viewer's world; false when one could not be attached.
    bool attachDisplays();
    void detachDisplays();
    bool displaysAttached() const { return displaysAttached_; }

    const Teams& getTeams() const { return teams; }
    const std::vector<HexCoord>& getLosBlockers() const { return losBlockers; }

    std::list<std::shared_ptr<Unit>> units;
    std::vector<Player> players;
    std::string name;
    int32_t nextId = 0;
    int32_t version = 0;
    std::string map; // map file of a local game started from a file; empty otherwise
    uint32_t mapId = 0;
    int32_t startingGold = 0;
    bool sealedDeck = false;
    std::vector<int32_t> controlPointIds;
    std::vector<int32_t> surrenderedPlayerIds; // not stored
    uint32_t turnLimit = 100;
    uint32_t victoryPoints = 20;
    uint32_t random = 0; // the game's random generator, carried from turn to turn
    bool gameOver = false;
    GameOutcome outcome;
    bool displaysEnabled = true;
    bool blindNewUnits;
    Objectives objectives;
    GameTriggers triggers;

private:
    Teams teams;
    std::vector<HexCoord> losBlockers;
    std::shared_ptr<UnitDisplayFactory> displayFactory_;
    bool displaysAttached_ = false;
};

} // namespace vx
