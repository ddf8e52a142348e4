#include "GridTerrain.h"
#include "world/PathFinder.h"
#include "world/Unit.h"

#include <gtest/gtest.h>

#include <set>

using vx::HexCoord;
using vx::PathFinder;
using vx::TerrainType;
using vx::Unit;
using vx::UnitType;
using vx::test::GridTerrain;

namespace {

using Path = std::vector<HexCoord>;
using Units = Unit::Units;

std::shared_ptr<Unit> unitAt(const HexCoord& hex, UnitType type, uint32_t owner, int32_t id)
{
    auto u = std::make_shared<Unit>();
    u->position = hex;
    u->unitType = type;
    u->playerId = owner;
    u->id = id;
    return u;
}

// A finder with cost 10 on open ground and 20 on road, as a unit's speeds would give.
PathFinder finder(const Units& units, const GridTerrain& map, int32_t climb = 0)
{
    PathFinder f(units, map);
    f.costs = {{TerrainType::Open, 10}, {TerrainType::Road, 20}};
    f.climb = climb;
    return f;
}

Path search(PathFinder& f, HexCoord from, HexCoord to, bool& found)
{
    Path path{HexCoord(99, 99)};
    found = f.findPath(from, path, to);
    return path;
}

} // namespace

TEST(PathFinderTest, TrivialAndImpossibleQueries)
{
    GridTerrain map(4, 4);
    PathFinder f = finder({}, map);
    bool found = false;

    // Start equals goal: an empty path even off the map.
    EXPECT_TRUE(search(f, {9, 9}, {9, 9}, found).empty());
    EXPECT_TRUE(found);
    EXPECT_EQ(search(f, {1, 1}, {1, 2}, found), (Path{{1, 2}}));
    EXPECT_TRUE(found);
    EXPECT_TRUE(search(f, {-3, 0}, {1, 1}, found).empty());
    EXPECT_FALSE(found);
    EXPECT_TRUE(search(f, {0, 0}, {7, 7}, found).empty());
    EXPECT_FALSE(found);

    // A map with a far outlying hex is indexed without a grid over its whole extent.
    GridTerrain scattered(3, 3);
    scattered.add({2000000000, -2000000000});
    scattered.add({2000000000, -1999999999});
    PathFinder far = finder({}, scattered);
    EXPECT_EQ(search(far, {0, 0}, {2, 2}, found), (Path{{1, 1}, {2, 2}}));
    EXPECT_EQ(search(far, {2000000000, -2000000000}, {2000000000, -1999999999}, found),
              (Path{{2000000000, -1999999999}}));
    EXPECT_TRUE(search(far, {2, 2}, {2000000000, -2000000000}, found).empty());
    EXPECT_FALSE(found);

    GridTerrain empty(0, 0);
    PathFinder none = finder({}, empty);
    EXPECT_TRUE(search(none, {0, 0}, {1, 0}, found).empty());
    EXPECT_FALSE(found);
}

// Among open nodes of equal f the earliest entry is expanded first, so the route through (1, 1),
// reached before (1, 0), wins although both cost the same.
TEST(PathFinderTest, TiesGoToTheEarliestOpenEntry)
{
    GridTerrain map(5, 5);
    PathFinder f(Units{}, map);
    f.costs = {{TerrainType::Open, 1}};
    bool found = false;
    EXPECT_EQ(search(f, {0, 0}, {2, 1}, found), (Path{{1, 1}, {2, 1}}));

    // A longer route across an open field, pinned: the same on every machine.
    GridTerrain field(8, 8);
    PathFinder g = finder({}, field);
    EXPECT_EQ(search(g, {0, 0}, {6, 2}, found), (Path{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}));
}

TEST(PathFinderTest, PrefersCheaperTerrainAndNeverCrossesUnknownTerrain)
{
    GridTerrain map(5, 3);
    // Straight along row 1 would cross three road hexes (cost 70); around them costs 50, on either
    // side: the tie goes to the side reached first.
    for (int32_t x = 1; x < 4; ++x)
        map.setTerrain({x, 1}, TerrainType::Road);
    PathFinder f = finder({}, map);
    bool found = false;
    EXPECT_EQ(search(f, {0, 1}, {4, 1}, found), (Path{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}}));

    // A wall of water, which is not in the costs, cuts the field in two.

    for (int32_t y = 0; y < 3; ++y)
        map.setTerrain({2, y}, TerrainType::Water);
    EXPECT_TRUE(search(f, {0, 1}, {4, 1}, found).empty());
    EXPECT_FALSE(found);
    f.costs[TerrainType::Water] = 10;
    EXPECT_EQ(search(f, {0, 1}, {4, 1}, found).size(), 5u);
    // A negative cost counts as no cost at all.
    f.costs[TerrainType::Water] = -1;
    EXPECT_TRUE(search(f, {0, 1}, {4, 1}, found).empty());
    EXPECT_FALSE(found);
}

TEST(PathFinderTest, ClimbLimitHoldsInBothDirections)
{
    struct Case {
        int32_t height;
        int32_t climb;
        bool direct;
    };
    for (const Case c : {Case{2, 1, false}, Case{2, 2, true}, Case{-2, 1, false}, Case{-2, 2, true}}) {
        // One column of three hexes; the middle one is raised or sunk. No way around it.
        GridTerrain map(1, 3);
        map.setHeight({0, 1}, c.height);
        PathFinder f = finder({}, map, c.climb);
        bool found = false;
        const Path path = search(f, {0, 0}, {0, 2}, found);
        EXPECT_EQ(found, c.direct) << c.height << " climb " << c.climb;
        EXPECT_EQ(path.size(), c.direct ? 2u : 0u);
    }
}

TEST(PathFinderTest, BuildingsBlockRoutesButNotGoals)
{
    // A column of three hexes with the way through (0, 1) and a detour through (1, 1).
    GridTerrain map(2, 3);
    Units units{unitAt({0, 1}, UnitType::Building, 5, 1)};
    PathFinder f = finder(units, map);
    bool found = false;
    EXPECT_EQ(search(f, {0, 0}, {0, 2}, found), (Path{{1, 1}, {1, 2}, {0, 2}}));
    EXPECT_EQ(search(f, {0, 0}, {0, 1}, found), (Path{{0, 1}}));
    EXPECT_TRUE(found);
    // A non-blocking building does not block, nor does a blocking ground unit without friendly
    // blocking.
    units.front()->blocking = false;
    units.push_back(unitAt({0, 1}, UnitType::Ground, 7, 2));
    PathFinder open = finder(units, map);
    EXPECT_EQ(search(open, {0, 0}, {0, 2}, found), (Path{{0, 1}, {0, 2}}));
    // A start on a blocking building leads nowhere.
    units.front()->blocking = true;
    PathFinder stuck = finder(units, map);
    EXPECT_TRUE(search(stuck, {0, 1}, {0, 2}, found).empty());
    EXPECT_FALSE(found);
}

TEST(PathFinderTest, FriendlyBlockingStopsOnlyOwnIdleUnits)
{
    GridTerrain map(2, 3);
    const Path direct{{0, 1}, {0, 2}};
    const Path detour{{1, 1}, {1, 2}, {0, 2}};
    struct Case {
        const char* what;
        uint32_t owner;
        int32_t id;
        bool hasPath;
        UnitType type;
        bool blockFriendly;
        const Path& expected;
    };
    const Case cases[] = {
        {"own idle unit", 4, 2, false, UnitType::Ground, true, detour},
        {"own idle unit without friendly blocking", 4, 2, false, UnitType::Ground, false, direct},
        {"own unit with a path", 4, 2, true, UnitType::Ground, true, direct},
        {"the mover itself", 4, 1, false, UnitType::Ground, true, direct},
        {"an enemy unit", 6, 2, false, UnitType::Ground, true, direct},
        {"own non-blocking building", 4, 2, false, UnitType::Building, true, direct},
    };
    for (const Case& c : cases) {
        auto unit = unitAt({0, 1}, c.type, c.owner, c.id);
        unit->blocking = c.type != UnitType::Building;
        if (c.hasPath)
            unit->path = {{0, 2}};
        PathFinder f = finder({unit}, map);
        f.blockFriendly = c.blockFriendly;
        f.ownerId = 4;
        f.moverId = 1;
        bool found = false;
        EXPECT_EQ(search(f, {0, 0}, {0, 2}, found), c.expected) << c.what;
    }
}

// Units given anew replace the old ones for the next search: a wall of buildings blocks only while
// it is among the finder's units, even where the search that saw it never reached it.
TEST(PathFinderTest, UnitsGivenAnewReplaceTheOldForTheNextSearch)
{
    // Two rows of five hexes; the wall stands across the middle column.
    GridTerrain map(5, 2);
    const Units none;
    const Units wall{unitAt({2, 0}, UnitType::Building, 0, 1), unitAt({2, 1}, UnitType::Building, 0, 2)};
    PathFinder f = finder(wall, map);
    bool found = false;
    // Found at once, the wall not reached.
    EXPECT_EQ(search(f, {0, 0}, {1, 0}, found), (Path{{1, 0}}));
    EXPECT_TRUE(found);

    struct Step {
        const Units& units;
        bool found;
    };
    const Step steps[] = {{none, true}, {wall, false}, {none, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.units.empty() ? "no units" : "the wall"));
        f.setUnits(step.units);
        PathFinder fresh = finder(step.units, map);
        bool freshFound = false;
        const Path route = search(f, {0, 0}, {4, 0}, found);
        EXPECT_EQ(route, search(fresh, {0, 0}, {4, 0}, freshFound));
        EXPECT_EQ(found, step.found);
        EXPECT_EQ(freshFound, step.found);
    }
}

// One finder serves several movers one search after another: each search finds what a fresh
// finder for that mover finds, whatever the searches before it found, blocked or reached.
TEST(PathFinderTest, OneFinderServesSearchAfterSearchAsFreshFindersDo)
{
    // A wall of water across the field but for its last row; a road down the second column.
    GridTerrain map(6, 5);
    for (int32_t y = 0; y < 4; ++y)
        map.setTerrain({3, y}, TerrainType::Water);
    for (int32_t y = 0; y < 5; ++y)
        map.setTerrain({1, y}, TerrainType::Road);
    const auto mover = [](const HexCoord& at, uint32_t owner, int32_t id, bool swims) {
        auto unit = unitAt(at, UnitType::Ground, owner, id);
        unit->terrainSpeeds = {{TerrainType::Open, {2, 1}}, {TerrainType::Road, {3, 1}}};
        if (swims)
            unit->terrainSpeeds[TerrainType::Water] = {1, 1};
        unit->rebuildTickCosts();
        return unit;
    };
    const Units units{mover({2, 3}, 4, 2, false), unitAt({2, 0}, UnitType::Building, 0, 3),
                      mover({5, 1}, 6, 4, false)};
    const auto walker = mover({0, 3}, 4, 1, false);
    const auto swimmer = mover({0, 0}, 4, 5, true);
    const auto enemy = mover({5, 0}, 6, 6, false);
    struct Case {
        const Unit& unit;
        bool avoidIdleUnits;
        HexCoord goal;
    };
    const Case cases[] = {
        {*walker, true, {5, 3}},  {*walker, false, {5, 3}}, {*swimmer, true, {5, 3}},
        {*walker, true, {9, 9}},  {*enemy, true, {0, 4}},   {*walker, true, {4, 0}},
        {*swimmer, false, {2, 4}}, {*enemy, false, {0, 0}},
    };
    PathFinder shared(units, map);
    size_t found = 0;
    std::set<Path> routes;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mover " << c.unit.id << " to " << c.goal.x << "," << c.goal.y
                                        << (c.avoidIdleUnits ? " avoiding idle units" : ""));
        shared.setMover(c.unit, c.avoidIdleUnits);
        PathFinder fresh(units, map);
        fresh.setMover(c.unit, c.avoidIdleUnits);
        bool sharedFound = false;
        bool freshFound = false;
        const Path route = search(shared, c.unit.position, c.goal, sharedFound);
        EXPECT_EQ(route, search(fresh, c.unit.position, c.goal, freshFound));
        EXPECT_EQ(sharedFound, freshFound);
        found += sharedFound ? 1 : 0;
        routes.insert(route);
    }
    // The cases are not alike: all but the goal off the map find a way, each a route of its own
    // (the walker's own idle unit turns him aside only when he avoids idle units).
    EXPECT_EQ(found, 7u);
    EXPECT_EQ(routes.size(), 8u);
}
