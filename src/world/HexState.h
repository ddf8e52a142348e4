#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/GameOutcome.h"
#include "world/GameTriggers.h"
#include "world/KillRecord.h"
#include "world/HexCoord.h"
#include "world/Objectives.h"
#include "world/Player.h"
#include "brask/PlayerColor.h"
#include "world/Teams.h"
#include "world/Unit.h"
#include "world/UnitDisplayFactory.h"
#include "world/UnitOrders.h"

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
class ReplaySight;
class UnitHexIndex;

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
    // A state handed on whole, as deepCopy's result into a shared state, is not copied again.
    HexState(HexState&&) = default;
    HexState& operator=(HexState&&) = default;
    // A copy that shares nothing a turn changes: units (with weapons, buffs and passengers) and
    // triggers of its own, objectives cloned; no display factory, every unit with a null display,
    // no unit index.
    HexState deepCopy() const;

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

    // --- Queries and changes (the operations that need a map use the current map) ---

    // Units by id and players by id: the first in list order.
    bool findUnit(int32_t unitId, std::shared_ptr<Unit>& out) const;
    bool getPlayer(uint32_t playerId, Player& out) const;
    // The player itself, to change it; null when no player has the id.
    Player* findPlayer(uint32_t playerId);
    const Player* findPlayer(uint32_t playerId) const;
    // Every player's id in order; with leaveOutCpu without the computer players.
    std::vector<int32_t> playerIds(bool leaveOutCpu) const;
    // The state's starting gold, or that of the player's map slot when the slot overrides it.
    int32_t startingGoldFor(uint32_t playerId) const;
    bool hasBlockingUnitAt(const HexCoord& hex) const;
    bool isNeutralUnit(int32_t unitId) const;
    // The unit's owner and the player are on one side.
    bool isFriendlyUnit(int32_t unitId, uint32_t playerId) const;
    // The unit has an owner other than the player (a teammate counts as another player).
    bool isOtherPlayersUnit(int32_t unitId, uint32_t playerId) const;
    bool getUnitOrders(int32_t unitId, UnitOrders& out) const;

    // Fog of war: always-visible units, prisoners and the units of the player's side are seen;
    // other units when a unit of the player's side sees them.
    bool isUnitVisibleTo(uint32_t playerId, const Unit& unit);
    // The two halves of isUnitVisibleTo, for callers that find the viewers themselves: seen by the
    // player whoever looks (always visible, a prisoner, his team's own), and seen by one viewer of
    // his side (not blind, within its sight range, in line of sight).
    bool isUnitSeenWithoutViewer(uint32_t playerId, const Unit& unit) const;
    bool isUnitSeenByViewer(const Unit& viewer, const Unit& unit, HexMap& map) const;
    bool isUnitIdVisibleTo(int32_t unitId, uint32_t playerId);
    // Player 0 sees every hex; any other player the hexes his side's units see.
    bool canPlayerSeeHex(uint32_t playerId, const HexCoord& hex);
    std::vector<int32_t> visibleUnitIds(uint32_t playerId);

    // The first player with the id and enough gold pays.
    bool spendGold(int32_t amount, uint32_t playerId);
    bool removePlayerCard(int32_t slot, uint32_t playerId);
    // Makes and pays for a unit with the next id and the buyer as owner; it is not yet placed.
    bool purchaseUnit(uint32_t playerId, const std::string& definition, std::shared_ptr<Unit>& out);
    // Gives the unit's cost back.
    bool cancelPurchase(uint32_t playerId, const Unit& unit);
    // Puts a unit on the map where its terrain and the blocking units allow, with its display.
    bool insertUnit(const HexCoord& hex, int32_t orientation, const std::shared_ptr<Unit>& unit);
    // Takes a unit out of play, detaching its display.
    bool removeUnit(int32_t unitId);
    // Whether the unit could be put on the hex: terrain, and no other blocking unit there but the
    // one leaving (0: none).
    bool canInsertUnit(const HexCoord& hex, const Unit& unit, int32_t leavingId) const;
    // Takes a transport out of play and puts its passenger on its hex; false, with both as they
    // were, for an empty transport or a passenger that could not stand there or get its display.
    bool unloadTransport(int32_t transportId, int32_t& passengerId);
    // Appends a route from the end of the unit's path (or its hex) to the hex.
    bool extendUnitPath(int32_t unitId, const HexCoord& hex);
    bool clearUnitOrders(int32_t unitId);
    // Books the kills for the killers and the losses for the owners.
    void recordKills(const std::vector<KillRecord>& records);
    void clearTurnStats();
    void setGameOver(const GameOutcome& result);
    // Shows or hides every unit's path while the displays are attached.
    void showPaths(bool visible);

    const Teams& getTeams() const { return teams; }
    const std::vector<HexCoord>& getLosBlockers() const { return losBlockers; }
    // The hexes that block sight, as the turn processing gathers them for the unit rules.
    std::vector<HexCoord>& hexList() { return losBlockers; }
    // The player-to-team map from the players' teams, after the turn processing changed them.
    void rebuildTeams();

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
    // The units by hex the turn keeps while its ticks run, told of every insertion and removal;
    // not owned, not stored.
    UnitHexIndex* unitIndex = nullptr;
    // What the players see while a replay filters the events for them, up to date after every
    // event; not owned, not stored.
    const ReplaySight* replaySight = nullptr;

private:
    // A display from the factory for the unit, attached when the state's displays are; false (with a
    // trace line) when it cannot be made or connected.
    bool giveDisplay(Unit& unit, const char* connectFailure);

    Teams teams;
    std::vector<HexCoord> losBlockers;
    std::shared_ptr<UnitDisplayFactory> displayFactory_;
    bool displaysAttached_ = false;
};

} // namespace vx
