#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/HexTurner.h"
#include "world/RecordDisplayFactory.h"

#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "support/TestMaps.h"

#include <benchmark/benchmark.h>

namespace {

// players armies facing each other across the field, units in all, every unit marching to the
// far side so that the turn has moves, blocks and fights.
std::shared_ptr<vx::HexState> battle(int32_t players, int32_t units)
{
    std::vector<vx::Player> joined;
    for (int32_t p = 0; p < players; ++p) {
        vx::Player player;
        player.id = static_cast<uint32_t>(p + 1);
        player.team = p;
        player.lastTurnSubmitted = 1;
        joined.push_back(player);
    }
    auto state = std::make_shared<vx::HexState>();
    state->setup("bench", 1, "", 400, 1000, joined);
    state->random = 12345;
    static const char* kinds[] = {"units/infantry", "units/lighttank", "units/heavytank", "units/artillery"};
    for (int32_t i = 0; i < units; ++i) {
        const int32_t owner = i % players;
        const int32_t rank = i / players;
        const int32_t column = owner % 2 == 0 ? 2 + (owner / 2) * 2 : 37 - (owner / 2) * 2;
        const vx::HexCoord at(column + (rank / 28) * (owner % 2 == 0 ? 1 : -1), 1 + rank % 28);
        std::shared_ptr<vx::Unit> unit;
        if (!vx::PersistableFactory::instance()->restore(kinds[i % 4], unit))
            continue;
        unit->resetState();
        unit->id = state->nextId++;
        unit->setOwner(static_cast<uint32_t>(owner + 1));
        if (!state->insertUnit(at, 3, unit))
            continue;
        state->extendUnitPath(unit->id, vx::HexCoord(owner % 2 == 0 ? 36 : 3, at.y));
    }
    return state;
}

void BM_WholeTurn(benchmark::State& bench)
{
    auto table = std::make_shared<vx::DefinedUnitFactory>();
    if (!table->loadTables(std::make_shared<vx::FileInput>(std::string(VX_SOURCE_DIR) + "/data/units.txt"))) {
        bench.SkipWithError("unit table missing");
        return;
    }
    vx::PersistableFactory::instance()->addDefinedFactory(table);
    vx::setCurrentMap(vx::test::fieldMap(40, 30));
    const auto players = static_cast<int32_t>(bench.range(0));
    const auto units = static_cast<int32_t>(bench.range(1));
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = battle(players, units);
        vx::PlaybackEvents events;
        auto factory = std::make_shared<vx::RecordDisplayFactory>(events, &state->triggers);
        state->setDisplayFactory(factory);
        vx::HexTurner turner;
        turner.setTurn(2);
        turner.setState(state);
        turner.setDisplayFactory(factory);
        std::vector<int32_t> eliminated;
        bench.ResumeTiming();
        benchmark::DoNotOptimize(turner.processTurn({}, events, eliminated));
        bench.PauseTiming();
        state->setDisplayFactory(nullptr);
        state.reset();
        bench.ResumeTiming();
    }
    bench.counters["turns/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    vx::setCurrentMap(nullptr);
    vx::PersistableFactory::instance()->clearDefinedFactories();
}
BENCHMARK(BM_WholeTurn)
    ->ArgsProduct({{2, 4, 8}, {50, 100, 200, 400}})
    ->ArgNames({"players", "units"})
    ->Unit(benchmark::kMillisecond);

} // namespace
