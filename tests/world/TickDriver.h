#pragma once

#include "world/HexMap.h"
#include "world/Player.h"
#include "world/Teams.h"
#include "world/TurnContext.h"
#include "world/Unit.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A small stand-in for the turn processing: units on a map, their sides and the game's seed, run
// tick by tick. Each tick every unit first gathers a movement tick and steps when it can, then
// every unit ticks (and may shoot), then every unit still standing gets its fire tick; destroyed
// units leave play at the end of the tick.
class TickDriver {
public:
    explicit TickDriver(std::shared_ptr<HexMap> map, uint32_t seed = 20240611u) : map(std::move(map)), seed(seed) {}

    std::shared_ptr<Unit> add(int32_t id, uint32_t owner, const HexCoord& at)
    {
        auto unit = std::make_shared<Unit>();
        unit->id = id;
        unit->playerId = owner;
        unit->position = at;
        unit->hitpoints = unit->remainingHp = 100;
        unit->terrainSpeeds = {{TerrainType::Open, {3, 1}}, {TerrainType::Road, {4, 1}}};
        unit->climb = 1;
        unit->vision = 4;
        unit->rebuildTickCosts();
        units.push_back(unit);
        return unit;
    }

    TurnContext context(int32_t tick) { return {tick, seed, units, blockers, players, teams, *map, kills, nullptr}; }

    void startTurn()
    {
        blockers.clear();
        for (const auto& unit : units)
            unit->startTurn(units, blockers, players);
    }

    // One tick; what happened goes to the log as "t<tick> <unit> step x,y", "t<tick> <unit>
    // blocked by <id>" and "t<tick> <unit> killed".
    void tick(int32_t t)
    {
        TurnContext ctx = context(t);
        for (const auto& unit : units) {
            HexCoord hex;
            TerrainType terrain = TerrainType::Impassable;
            if (unit->destroyed || !unit->advanceMove(units, *map, hex, terrain))
                continue;
            int32_t blocker = 0;
            if (unit->tryStep(hex, terrain, ctx, blocker))
                note(t, *unit, "step " + std::to_string(hex.x) + "," + std::to_string(hex.y));
            else
                note(t, *unit, "blocked by " + std::to_string(blocker));
        }
        for (const auto& unit : units)
            unit->tick(ctx);
        for (const auto& unit : units)
            if (!unit->destroyed)
                unit->fireTick(ctx);
        for (const auto& unit : units)
            if (unit->destroyed)
                note(t, *unit, "killed");
        std::erase_if(units, [](const auto& u) { return u->destroyed; });
    }

    void run(int32_t ticks)
    {
        for (int32_t t = 0; t < ticks; ++t)
            tick(t);
    }

    std::shared_ptr<HexMap> map;
    uint32_t seed;
    Unit::Units units;
    std::vector<Player> players;
    Teams teams;
    std::vector<HexCoord> blockers;
    std::vector<KillRecord> kills;
    std::vector<std::string> log;

private:
    void note(int32_t t, const Unit& unit, const std::string& what)
    {
        log.push_back("t" + std::to_string(t) + " " + std::to_string(unit.id) + " " + what);
    }
};

} // namespace vx::test
