/*
 * Times path searches and a moving battle on one generated map, with identical tanks as the units.
 * The battle calls the unit methods itself instead of going through a turn processor: all units
 * start their turn, then each tick runs movement, the units' own tick, firing and the removal of
 * the destroyed, in that order. Fixed seeds give every iteration the same starting position and
 * the same random seed.
 */
#include "support/TestMaps.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PathFinder.h"
#include "world/TurnContext.h"
#include "world/Unit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

uint32_t nextValue(uint32_t& seed, uint32_t range)
{
    // The multiplication wraps at 32 bits, and the low eight bits are dropped because they repeat
    // after short periods. From seed 4242 the new seed is 292990703, shifted 1144494, and with
    // range 120 the result is 54. The range must not be zero.
    seed = seed * 69069u + 5u;
    return (seed >> 8) % range;
}

// A 64x64 map laid out by a fixed generator: open ground with one hex in twelve water, one in
// twenty a wall, a road every eighth row, one hex in ten raised by one and one in forty blocking
// sight.
std::shared_ptr<vx::HexMap> battlefield(int32_t size = 64)
{
    auto map = vx::test::fieldMap(size, size);
    uint32_t seed = 4242;
    for (auto& [at, hex] : map->hexes) {
        const uint32_t r = nextValue(seed, 120);
        // The road test comes first, so rows 4, 12, 20 and so on stay unbroken whatever was drawn.
        // The draw is made for road hexes too, and an added or removed draw would change every hex
        // after it.
        hex.tile = at.y % 8 == 4 ? "road" : r < 10 ? "water" : r < 16 ? "wall" : r < 19 ? "forest" : "grass";
        hex.height = nextValue(seed, 10) == 0 ? 1 : 0;
    }
    map->onRestored();
    return map;
}

std::shared_ptr<vx::Unit> tank(int32_t id, uint32_t owner, const vx::HexCoord& at)
{
    auto unit = std::make_shared<vx::Unit>();
    unit->id = id;
    unit->playerId = owner;
    unit->position = at;
    unit->hitpoints = unit->remainingHp = 40;
    unit->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}, {vx::TerrainType::Road, {4, 1}}};
    unit->climb = 1;
    unit->vision = 4;
    unit->rebuildTickCosts();
    unit->weapon = std::make_shared<vx::Weapon>();
    unit->weapon->configure("cannon", vx::WeaponType::Projectile, vx::ValueRange(3, 1), {2, 1},
                            {{vx::UnitType::Ground, vx::ValueRange(20, 10)}}, 10, 150, false);
    return unit;
}

// Searches across the 64x64 map between fixed pairs of hexes, as a unit on open ground and road.
void BM_PathSearch64(benchmark::State& state)
{
    const auto map = battlefield();
    // Left empty, so no other unit can affect the searches and the map alone decides their cost.
    const vx::Unit::Units units;
    const auto mover = tank(1, 1, {0, 0});
    const std::vector<std::pair<vx::HexCoord, vx::HexCoord>> queries{
        {{0, 0}, {63, 63}}, {{2, 60}, {61, 3}}, {{10, 30}, {50, 33}}, {{32, 0}, {32, 63}}};
    std::vector<vx::HexCoord> path;
    int64_t searches = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : queries) {
            // The result is not checked: a search that finds no way still counts as one.
            benchmark::DoNotOptimize(mover->findPath(units, *map, from, to, path, false));
            ++searches;
        }
    }
    state.counters["searches/s"] = benchmark::Counter(static_cast<double>(searches), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PathSearch64)->Unit(benchmark::kMillisecond);

// 100 ticks of 200 units: two sides of 100, two rows each, five hexes apart, walking through each
// other's lines towards the far edge and firing at whatever comes into range.
void BM_HundredTicksOfTwoHundredUnits(benchmark::State& state)
{
    const auto map = battlefield();
    int64_t unitTicks = 0;
    int64_t killed = 0;
    for (auto _ : state) {
        // Ticks move and destroy units, so each iteration needs a fresh game; building it and
        // finding the paths stay outside the timing.
        state.PauseTiming();
        vx::HexState game;
        vx::Player red;
        red.id = 1;
        red.team = 0;
        vx::Player blue;
        blue.id = 2;
        blue.team = 1;
        game.setup("bench", 1, "", 400, 20, {red, blue});
        int32_t id = 1;
        for (int32_t i = 0; i < 100; ++i) {
            for (uint32_t side = 1; side <= 2; ++side) {
                // Columns run from 7 to 56. Side 1 fills rows 28 and 29, side 2 rows 35 and 34:
                // for i = 73 the two tanks stand at (30, 29) and (30, 34).
                const vx::HexCoord at(i % 50 + 7, side == 1 ? i / 50 + 28 : 35 - i / 50);
                auto unit = tank(id++, side, at);
                const vx::HexCoord goal(at.x, side == 1 ? 60 : 3);
                std::vector<vx::HexCoord> path;
                // The search sees just the units placed so far. A tank without a path still joins
                // the game and takes part in every phase.
                if (unit->findPath(game.units, *map, at, goal, path, false))
                    unit->path = path;
                game.units.push_back(unit);
            }
        }
        std::vector<vx::HexCoord> blockers;
        std::vector<vx::KillRecord> kills;
        uint32_t seed = 99;
        state.ResumeTiming();

        for (const auto& unit : game.units)
            unit->startTurn(game.units, blockers, game.players);
        for (int32_t t = 0; t < 100; ++t) {
            vx::TurnContext ctx{t, seed, game.units, blockers, game.players, game.getTeams(), *map, kills, nullptr};
            for (const auto& unit : game.units) {
                vx::HexCoord hex;
                vx::TerrainType terrain = vx::TerrainType::Impassable;
                int32_t blocker = 0;
                // The step is tried only when advanceMove returns true, with the hex and terrain
                // passed on from that call.
                if (!unit->destroyed && unit->advanceMove(game.units, *map, hex, terrain))
                    unit->tryStep(hex, terrain, ctx, blocker);
            }
            // Separate passes let every unit finish moving before the first one fires, so shots
            // are judged on the positions at the end of the tick's movement.
            for (const auto& unit : game.units)
                unit->tick(ctx);
            for (const auto& unit : game.units)
                if (!unit->destroyed)
                    unit->fireTick(ctx);
            // Counted before the removal, so units destroyed in this tick are included; an
            // iteration adds at most 100 x 200 = 20,000.
            unitTicks += static_cast<int64_t>(game.units.size());
            // Removal waits until the passes are over, since erasing inside them would invalidate
            // the loops' iterators.
            std::erase_if(game.units, [](const auto& u) { return u->destroyed; });
        }
        benchmark::DoNotOptimize(kills.size());
        killed += static_cast<int64_t>(kills.size());
    }
    state.counters["kills"] = benchmark::Counter(static_cast<double>(killed), benchmark::Counter::kAvgIterations);
    state.counters["unit-ticks/s"] = benchmark::Counter(static_cast<double>(unitTicks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HundredTicksOfTwoHundredUnits)->Unit(benchmark::kMillisecond);

} // namespace
