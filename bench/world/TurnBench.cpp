#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/HexTurner.h"
#include "world/LocalGame.h"
#include "world/MapCache.h"
#include "world/RecordDisplayFactory.h"

#include "brask/io/DocumentText.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "support/TestMaps.h"
#include "bench/support/ThreadCpuClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The bundled unit table and the 40 by 30 field for as long as a benchmark runs.
class TurnData {
public:
    TurnData()
    {
        auto table = std::make_shared<vx::DefinedUnitFactory>();
        ok = table->loadTables(std::make_shared<vx::FileInput>(std::string(VX_SOURCE_DIR) + "/data/units.txt"));
        vx::PersistableFactory::instance()->addDefinedFactory(table);
        vx::setCurrentMap(vx::test::fieldMap(40, 30));
    }
    ~TurnData()
    {
        vx::setCurrentMap(nullptr);
        vx::PersistableFactory::instance()->clearDefinedFactories();
    }
    TurnData(const TurnData&) = delete;
    TurnData& operator=(const TurnData&) = delete;
    bool ok = false;
};

// Turn 2 of the battle through the rules alone; the seconds of CPU time the rules took.
double timedTurn(const std::shared_ptr<vx::HexState>& state)
{
    vx::PlaybackEvents events;
    auto factory = std::make_shared<vx::RecordDisplayFactory>(events, &state->triggers);
    state->setDisplayFactory(factory);
    vx::HexTurner turner;
    turner.setTurn(2);
    turner.setState(state);
    turner.setDisplayFactory(factory);
    std::vector<int32_t> eliminated;
    const auto start = vx::bench::ThreadCpuClock::now();
    benchmark::DoNotOptimize(turner.processTurn({}, events, eliminated));
    const double seconds = std::chrono::duration<double>(vx::bench::ThreadCpuClock::now() - start).count();
    state->setDisplayFactory(nullptr);
    return seconds;
}

void BM_WholeTurn(benchmark::State& bench)
{
    TurnData data;
    if (!data.ok) {
        bench.SkipWithError("unit table missing");
        return;
    }
    const auto players = static_cast<int32_t>(bench.range(0));
    const auto units = static_cast<int32_t>(bench.range(1));
    for (auto _ : bench)
        bench.SetIterationTime(timedTurn(battle(players, units)));
    bench.counters["turns/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeTurn)
    ->ArgsProduct({{2, 4, 8}, {50, 100, 200, 400, 800}})
    ->ArgNames({"players", "units"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// How the turn grows with its units: two players with 200, 400 and 800 units in each iteration;
// "ms@200" is the smallest turn, "x400/200" and "x800/400" what each doubling costs. Each size
// counts its fastest of the iterations: on a shared machine a single turn's CPU time still
// varies with what the other cores do to the caches.
void BM_TurnGrowth(benchmark::State& bench)
{
    TurnData data;
    if (!data.ok) {
        bench.SkipWithError("unit table missing");
        return;
    }
    double fastest[3] = {0, 0, 0};
    for (auto _ : bench) {
        for (int i = 0; i < 3; ++i) {
            const double seconds = timedTurn(battle(2, 200 << i));
            fastest[i] = fastest[i] > 0 ? std::min(fastest[i], seconds) : seconds;
        }
    }
    bench.counters["ms@200"] = fastest[0] * 1000.0;
    bench.counters["x400/200"] = fastest[0] > 0 ? fastest[1] / fastest[0] : 0;
    bench.counters["x800/400"] = fastest[1] > 0 ? fastest[2] / fastest[1] : 0;
}
BENCHMARK(BM_TurnGrowth)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same turn through LocalGame::processTurn (read the state, run the turn, write it, both
// players' views of state and playback) beside the rules alone on the same state; "x turn" is the
// ratio, at 200 and 400 units.
void BM_LocalGameTurn(benchmark::State& bench)
{
    TurnData data;
    if (!data.ok) {
        bench.SkipWithError("unit table missing");
        return;
    }
    const auto units = static_cast<int32_t>(bench.range(0));
    // The battle's state names map 1, found in the cache.
    vx::MapCache::instance()->store(1, vx::currentMap());
    const std::string text = vx::DocumentText::write(*battle(2, units));
    double game = 0;
    double alone = 0;
    for (auto _ : bench) {
        vx::LocalGame local;
        const auto start = vx::bench::ThreadCpuClock::now();
        if (!local.processTurn(2, {}, text)) {
            bench.SkipWithError("turn failed");
            break;
        }
        const double seconds = std::chrono::duration<double>(vx::bench::ThreadCpuClock::now() - start).count();
        bench.SetIterationTime(seconds);
        game += seconds;
        bench.PauseTiming();
        auto state = std::make_shared<vx::HexState>();
        vx::DocumentText::read(text, *state);
        alone += timedTurn(state);
        bench.ResumeTiming();
    }
    bench.counters["x turn"] = alone > 0 ? game / alone : 0;
}
BENCHMARK(BM_LocalGameTurn)->Arg(200)->Arg(400)->ArgName("units")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
