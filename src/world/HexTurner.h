#pragma once

#include "world/AwardContext.h"
#include "world/GameOutcome.h"
#include "world/GameRandom.h"
#include "world/HexCoord.h"
#include "world/HexState.h"
#include "world/KillRecord.h"
#include "world/Orders.h"
#include "world/PlaybackEvent.h"
#include "world/TeamAssignment.h"
#include "world/TerrainType.h"
#include "world/TurnServerCalls.h"
#include "world/UnitDisplayFactory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vx {

class GoldMineUnit;
class HexMap;
class Unit;
struct TurnContext;

// Resolves one turn of one game on the state it is given, in place: orders and cards in a random
// interleaving, then the ticks in which every unit moves and fires, with deaths, eliminations and
// the game's end settled as they happen. Turn 0 is the game's set-up. Everything the units do
// reaches the turn's playback through the state's display factory. Built per turn by its owner.
class HexTurner {
public:
    // One player's figures of the processed turn.
    struct PlayerTurnStats {
        int32_t kills = 0;
        int32_t unitsLost = 0;
        int32_t goldEarned = 0;
        int32_t victoryPoints = 0;
        bool surrendered = false;
        bool forfeited = false;
    };
    // A unit waiting within one tick for the unit that blocks its step to move away.
    struct PendingMove {
        std::shared_ptr<Unit> unit;
        HexCoord hex;
        TerrainType step = TerrainType::Impassable;
    };
    // One player's orders of the turn.
    using PlayerOrders = std::vector<std::pair<uint32_t, Orders>>;
    // Player id to the id of the player credited with the elimination (0 for none), ascending.
    using EliminationTable = std::map<uint32_t, uint32_t>;

    // The names a mission map schedules to stand for a unit drawn from a fixed list.
    static const std::map<std::string, std::vector<std::string>>& randomPicks();

    // Processes the turn. orders: one entry per player with at least one order, ascending ids.
    // False when an order failed or a set-up rule raised VxError ("process turn failed: %s").
    bool processTurn(const PlayerOrders& orders, PlaybackEvents& events, std::vector<int32_t>& eliminatedOut);

    void setTurn(int32_t number) { turn = number; }
    void setState(std::shared_ptr<HexState> gameState) { state = std::move(gameState); }
    void setDisplayFactory(std::shared_ptr<UnitDisplayFactory> factory) { displayFactory = std::move(factory); }
    void setAwardsEnabled(bool enabled)
    {
        awardsEnabled = enabled;
        awardsGiven.clear();
    }
    void setInactivityEnabled(bool enabled) { inactivityEnabled = enabled; }
    // Without calls the default hands of turn 1 are not asked for and every award fails.
    void setServerCalls(std::shared_ptr<TurnServerCalls> calls) { serverCalls = std::move(calls); }
    // The seed of the set-up's random value; normally the clock's seconds.
    void setSetupSeedSource(std::function<uint32_t()> source) { setupSeedSource = std::move(source); }

    std::map<uint32_t, PlayerTurnStats> turnStats() const;

    // --- The steps of a turn; public so that each can be driven on its own ---

    bool runTurn(const PlayerOrders& orders, PlaybackEvents& events);
    // Every draw comes before the first order is applied.
    std::vector<std::pair<uint32_t, std::shared_ptr<Order>>> interleaveOrders(const PlayerOrders& orders);
    bool applyOrders(const PlayerOrders& orders, PlaybackEvents& events);
    void giveDefaultDeck();
    void startTurnUnits(PlaybackEvents& events);
    void runTicks(PlaybackEvents& events);
    bool moveUnit(const std::shared_ptr<Unit>& unit, TurnContext& ctx, std::map<int32_t, PendingMove>& pending);
    void resolveBlocking(const std::shared_ptr<Unit>& unit, const HexCoord& hex, TerrainType step,
                         TurnContext& ctx, std::map<int32_t, PendingMove>& pending);

    void eliminatePlayers(PlaybackEvents& events, int32_t tick, const std::vector<KillRecord>& kills);
    void eliminatePlayer(int32_t tick, uint32_t playerId, uint32_t killerId);
    void processSurrenders(PlaybackEvents& events);
    std::vector<uint32_t> checkInactivity(PlaybackEvents& events);
    bool gameOverByInactivity() const;
    bool gameOverByPlayerCount() const;
    bool victoryPointsReached() const;
    void decideWinner();

    bool insertMissionUnits(PlaybackEvents& events);
    // Each computer player with a headquarters buys one unit of its menu a turn while it has the
    // gold and a free starting hex: the first it can afford from a place that moves on each turn.
    // Its units march out on the nearest enemy headquarters, pursuing any enemy they see on the
    // way: the one bought, and every idle one still standing on its starting hexes, which would
    // otherwise stand there for good where no enemy comes in sight and leave no hex to buy on.
    void buyCpuUnits(PlaybackEvents& events);
    bool makeRandomUnit(const Unit& scheduled, std::shared_ptr<Unit>& out);

    // Raises VxError when the game cannot be set up.
    void placeInitialUnits();
    void assignStartingPositions(TeamAssignment& assignment);
    void assignTeams(TeamAssignment& assignment);
    bool playerTeamLayout(int32_t& teamCount, int32_t& teamSize) const;
    void addCpuPlayers(TeamAssignment& assignment);
    bool placeHq(const std::string& definition, uint32_t ownerId, const HexCoord& pos, int32_t goldPerTurn,
                 const std::vector<std::string>& purchaseMenu, int32_t& unitId);
    bool placeUnitAt(const std::string& definition, const HexCoord& hex, int32_t& unitId);

    // Swaps element k with element next(k + 1) for k = 1 to n - 1.
    template <class T>
    void shuffle(std::vector<T>& list);

    bool gameOver = false;
    GameOutcome outcome;
    int32_t turn = 0;
    std::shared_ptr<UnitDisplayFactory> displayFactory;
    std::shared_ptr<HexState> state;
    std::vector<int32_t> eliminatedPlayerIds;
    uint32_t random = 0;
    bool awardsEnabled = true;
    AwardsGiven awardsGiven;
    bool inactivityEnabled = false;

private:
    HexMap& map() const;
    const PlayerSlot* findSlot(int32_t slotNumber) const;
    // Gives the unit a path to the nearest enemy headquarters it can reach; false when it has none.
    bool marchOnEnemy(Unit& unit);
    // The living players of the player's team when his slot takes team-mates down with him.
    std::vector<uint32_t> fallingTeammates(uint32_t playerId) const;
    // Turn minus the player's last submitted turn.
    int32_t inactivityGap(const Player& player) const;
    void setGameOver(GameOutcome::EndCause cause);
    // Sums a figure over every player of each team, eliminated players included.
    std::map<int32_t, int64_t> teamTotals(int64_t (*figure)(const Player&)) const;
    void takeOutUnit(int32_t unitId);
    AwardContext awardContext() { return {awardsEnabled, awardsGiven, serverCalls.get()}; }

    std::shared_ptr<TurnServerCalls> serverCalls;
    std::function<uint32_t()> setupSeedSource;
    // Units taken out of play during this turn; they no longer act in the tick that took them out.
    std::unordered_set<const Unit*> removedThisTurn_;
    // The same units, kept alive to the end of the turn: a unit made later in the turn must not
    // take the place in memory of one taken out, or it would be taken for it and never act.
    std::vector<std::shared_ptr<Unit>> keptRemoved_;
};

template <class T>
void HexTurner::shuffle(std::vector<T>& list)
{
    for (size_t k = 1; k < list.size(); ++k) {
        const size_t j = GameRandom::next(random, static_cast<uint32_t>(k + 1));
        std::swap(list[k], list[j]);
    }
}

} // namespace vx
