#include "CallLogDisplay.h"
#include "GridTerrain.h"
#include "world/ImmobilizeBuff.h"
#include "world/SpeedBuff.h"
#include "world/Unit.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::MovementMode;
using vx::TerrainType;
using vx::Unit;
using vx::test::CallLogDisplay;
using vx::test::GridTerrain;

namespace {

using Log = std::vector<std::string>;

// A unit at (2, 2) walking 3 hexes a turn on open ground and one hex in two turns on road.
std::shared_ptr<Unit> walker(Log* log = nullptr)
{
    auto u = std::make_shared<Unit>();
    u->id = 7;
    u->terrainSpeeds = {{TerrainType::Open, {3, 1}}, {TerrainType::Road, {1, 2}}, {TerrainType::Water, {0, 1}},
                        {TerrainType::Crater, {2, 0}}};
    u->rebuildTickCosts();
    u->position = {2, 2};
    if (log) {
        u->setDisplay(std::make_shared<CallLogDisplay>(*log));
        log->clear();
    }
    return u;
}

// Costs of the next hexes, stepping the counter after each.
std::vector<int32_t> nextCosts(Unit& u, TerrainType terrain, int count)
{
    std::vector<int32_t> costs;
    for (int i = 0; i < count; ++i) {
        int32_t cost = -1;
        EXPECT_TRUE(u.tickCost(terrain, cost));
        costs.push_back(cost);
        u.advanceCounter(terrain);
    }
    return costs;
}

} // namespace

TEST(UnitMovementTest, TickCostsCycleThroughTheRateAndCarryTheirCounters)
{
    auto u = walker();
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 5), (std::vector<int32_t>{34, 33, 33, 34, 33}));
    EXPECT_EQ(nextCosts(*u, TerrainType::Road, 2), (std::vector<int32_t>{200, 200}));
    // The open counter is where the last step left it; a counter read from outside that points
    // past the sequence, or below it, starts it again.
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 1), (std::vector<int32_t>{33}));
    u->terrainCostCounters[{3, 1}] = 9;
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 2), (std::vector<int32_t>{34, 33}));
    u->terrainCostCounters[{3, 1}] = -4;
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 1), (std::vector<int32_t>{34}));

    int32_t cost = 5;
    EXPECT_FALSE(u->tickCost(TerrainType::Water, cost)) << "no hexes: no sequence";
    EXPECT_FALSE(u->tickCost(TerrainType::Barrier, cost)) << "no speed at all";
    EXPECT_EQ(cost, 5);

    // A speed buff changes the fraction the counter belongs to.
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {2, 1};
    u->buffs.add(haste);
    u->rebuildTickCosts();
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 3), (std::vector<int32_t>{17, 17, 17}));
    EXPECT_EQ(u->terrainCostCounters.at({6, 1}), 3);
}

// The sequence of a terrain is that of the speed and buffs in use when asked, also when they
// changed since the sequences were built; a copy answers from sequences of its own.
TEST(UnitMovementTest, TickCostsFollowTheSpeedAndBuffsInUse)
{
    auto u = walker();
    int32_t cost = -1;
    struct Case {
        const char* what;
        vx::Vector2i open;
        bool found;
        int32_t cost;
    };
    for (const Case c : {Case{"the road's rate", {1, 2}, true, 200}, Case{"a rate never built", {5, 1}, false, -1},
                         Case{"reduced to the built (3, 1)", {6, 2}, true, 34}, Case{"as built", {3, 1}, true, 34}}) {
        u->terrainSpeeds[TerrainType::Open] = c.open;
        cost = -1;
        EXPECT_EQ(u->tickCost(TerrainType::Open, cost), c.found) << c.what;
        EXPECT_EQ(cost, c.cost) << c.what;
    }
    // A buff added without building the sequences again: its fraction (6, 1) has none.
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {2, 1};
    u->buffs.add(haste);
    EXPECT_FALSE(u->tickCost(TerrainType::Open, cost));
    u->buffs.buffs.clear();
    EXPECT_EQ(nextCosts(*u, TerrainType::Open, 2), (std::vector<int32_t>{34, 33}));
    EXPECT_FALSE(u->tickCost(static_cast<TerrainType>(42), cost)) << "a kind outside the table";

    // The copy outlives the unit it was made from.
    std::shared_ptr<Unit> copy = vx::cloneUnit(*u);
    u.reset();
    EXPECT_EQ(nextCosts(*copy, TerrainType::Open, 2), (std::vector<int32_t>{33, 34}));
    EXPECT_EQ(nextCosts(*copy, TerrainType::Road, 1), (std::vector<int32_t>{200}));
}

// A terrain the unit has no hexes or no turns for is not a cost the path search may use.
TEST(UnitMovementTest, MovementCostsLeaveOutImpassableTerrain)
{
    auto u = walker();
    u->terrainSpeeds[TerrainType::Highway] = {3, 2};
    const std::map<TerrainType, int32_t> ticks{{TerrainType::Open, 33},
                                               {TerrainType::Crater, 0},
                                               {TerrainType::Road, 200},
                                               {TerrainType::Highway, 66},
                                               {TerrainType::Water, 0}};
    EXPECT_EQ(u->ticksPerHex(), ticks);
    const std::map<TerrainType, int32_t> costs{
        {TerrainType::Open, 33}, {TerrainType::Road, 200}, {TerrainType::Highway, 66}};
    EXPECT_EQ(u->movementCosts(), costs);
}

TEST(UnitMovementTest, PathTurnsCountTheTicksOfTheWalk)
{
    GridTerrain map(8, 8);
    map.setTerrain({5, 2}, TerrainType::Road);
    map.setTerrain({2, 4}, TerrainType::Water);
    map.setTerrain({2, 1}, TerrainType::Road);
    struct Case {
        const char* what;
        int32_t gathered;
        std::vector<HexCoord> path;
        int32_t turns;
    };
    const Case cases[] = {
        {"three open hexes fill one turn", 0, {{3, 2}, {4, 2}, {4, 3}}, 1},
        {"a fourth runs into the next", 0, {{3, 2}, {4, 2}, {4, 3}, {4, 4}}, 2},
        {"road, then open: 200 + 34 + 33 ticks", 0, {{2, 1}, {2, 0}, {3, 1}}, 3},
        {"gathered ticks shorten the first hex", 100, {{2, 1}, {2, 0}, {3, 1}}, 2},
        {"at least one tick per hex", 500, {{2, 1}, {2, 0}, {3, 1}}, 1},
        {"a road hex takes two turns", 0, {{3, 2}, {4, 2}, {5, 2}}, 3},
        {"a water hex cannot be entered", 0, {{2, 3}, {2, 4}}, 0},
        {"off the map", 0, {{2, 1}, {2, 0}, {2, -1}}, 0},
        {"empty path", 0, {}, 0},
    };
    for (const Case& c : cases) {
        auto u = walker();
        u->moveAccumulation = c.gathered;
        u->terrainCostCounters[{3, 1}] = 0;
        EXPECT_EQ(u->pathTurns(c.path, map), c.turns) << c.what;
        EXPECT_EQ(u->terrainCostCounters.at({3, 1}), 0) << c.what << ": counters are put back";
        EXPECT_EQ(u->terrainCostCounters.size(), 1u) << c.what;
    }
}

TEST(UnitMovementTest, PathOrdersTellTheDisplay)
{
    GridTerrain map(8, 8);
    Log log;
    auto u = walker(&log);
    u->target = 12;

    // A path that does not start next to the unit changes nothing.
    u->setPath({{4, 2}, {5, 2}}, map);
    EXPECT_TRUE(u->path.empty());
    EXPECT_TRUE(log.empty());

    u->setPath({{3, 2}, {4, 2}}, map);
    EXPECT_EQ(u->path, (std::vector<HexCoord>{{3, 2}, {4, 2}}));
    EXPECT_EQ(u->target, 12);
    EXPECT_EQ(log, (Log{"clearPath", "showPath 2,2 3,2 4,2 turns 1", "orders path 0,0"}));

    log.clear();
    EXPECT_FALSE(u->extendPath({{5, 2}, {7, 2}, {8, 2}}, map));
    EXPECT_EQ(u->path, (std::vector<HexCoord>{{3, 2}, {4, 2}, {5, 2}}));
    EXPECT_EQ(log, (Log{"marker path", "showPath 2,2 3,2 4,2 5,2 turns 1"}));
    EXPECT_TRUE(u->appendPathHex({5, 3}));
    // A refused hex is told to the player in the game log.
    struct Lines : vx::GameLogSink {
        void append(const std::string& line, int) override { lines.push_back(line); }
        void clear() override { lines.clear(); }
        Log lines;
    };
    auto gameLog = std::make_shared<Lines>();
    vx::GameLogger::instance()->setSink(gameLog);
    EXPECT_FALSE(u->appendPathHex({5, 3})) << "a hex is never next to itself";
    vx::GameLogger::instance()->setSink(nullptr);
    EXPECT_EQ(gameLog->lines, (Log{"invalid path selection - must be 1 hex from end of path"}));

    // A priority target keeps the path; clearing the orders drops both.
    log.clear();
    auto enemy = std::make_shared<Unit>();
    enemy->id = 30;
    enemy->position = {6, 6};
    u->setPriorityTarget(30, {enemy});
    EXPECT_EQ(u->movement, MovementMode::PathTarget);
    EXPECT_EQ(u->lastKnownPosition, HexCoord(6, 6));
    EXPECT_EQ(u->path.size(), 4u);
    enemy->position = {6, 7};
    u->refreshTargetPosition({enemy});
    EXPECT_EQ(u->lastKnownPosition, HexCoord(6, 7));
    u->clearOrders();
    EXPECT_EQ(log, (Log{"orders pathTarget 6,6", "marker pathTarget", "orders pathTarget 6,7", "clearPath",
                        "orders path 0,0"}));
    EXPECT_TRUE(u->path.empty());
    EXPECT_EQ(u->target, 0);
    EXPECT_EQ(u->movement, MovementMode::Path);

    // A pursuit is broken by a new path extension.
    u->movement = MovementMode::Pursuit;
    u->path = {{2, 3}};
    log.clear();
    EXPECT_TRUE(u->extendPath({{3, 3}}, map));
    EXPECT_EQ(u->movement, MovementMode::Path);
    EXPECT_EQ(u->path, (std::vector<HexCoord>{{3, 3}}));
    EXPECT_EQ(log.front(), "clearPath");
}

TEST(UnitMovementTest, MovingTurnsTheUnitToFaceItsWay)
{
    Log log;
    auto u = walker(&log);
    u->position = {4, 4};
    u->updatePosition({5, 5}, false);
    EXPECT_EQ(u->orientation, 1);
    u->updatePosition({5, 4}, false);
    EXPECT_EQ(u->orientation, 3);
    u->updatePosition({4, 3}, true);
    EXPECT_EQ(u->orientation, 3) << "teleporting keeps the facing";
    u->updatePosition({9, 9}, false);
    EXPECT_EQ(u->orientation, 3) << "a jump keeps the facing";
    EXPECT_EQ(u->position, HexCoord(9, 9));
    u->orientation = 8;
    u->setPosition({1, 1});
    EXPECT_EQ(u->orientation, 0);
    EXPECT_EQ(log, (Log{"moveTo 5,5", "moveTo 5,4", "moveTo 4,3 teleport", "moveTo 9,9", "position 1,1"}));
}

TEST(UnitMovementTest, SpeedInfoAndBusy)
{
    Log log;
    auto u = walker();
    float speed = 0;
    float bonus = 1;
    EXPECT_TRUE(u->speedInfo(speed, bonus));
    EXPECT_FLOAT_EQ(speed, 3.0f);
    EXPECT_FLOAT_EQ(bonus, 0.0f);
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    u->buffs.add(haste);
    u->buffs.add(std::make_shared<vx::ImmobilizeBuff>());
    EXPECT_FALSE(u->speedInfo(speed, bonus));
    EXPECT_FLOAT_EQ(bonus, 0.5f);

    auto display = std::make_shared<CallLogDisplay>(log);
    u->setDisplay(display);
    EXPECT_FALSE(u->isBusy());
    display->busy = true;
    EXPECT_TRUE(u->isBusy());
    display->busy = false;
    u->busyCount = 1;
    EXPECT_TRUE(u->isBusy());
}
