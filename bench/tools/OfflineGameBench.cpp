#include "offline/OfflineData.h"
#include "offline/OfflineDecks.h"
#include "offline/OfflineGame.h"

#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/HexTurner.h"
#include "world/LocalGame.h"
#include "world/RecordDisplayFactory.h"
#include "world/services/GameLogger.h"

#include "bench/support/ThreadCpuClock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

// Thread CPU time: the shared machine's load does not count.
using Clock = vx::bench::ThreadCpuClock;

// The seconds the turn rules alone (HexTurner::processTurn) take to play the game's turns again,
// each from the state before it with the orders it had, set up as the local game sets it up.
double turnRulesSeconds(const vx::OfflineGame& game, uint32_t seed)
{
    const bool logging = vx::GameLogger::instance()->enabled;
    vx::GameLogger::instance()->enabled = false;
    double seconds = 0;
    const auto& turns = game.turns();
    for (size_t i = 1; i < turns.size(); ++i) {
        vx::LocalGame local;
        local.orders = turns[i].orders;
        vx::HexTurner::PlayerOrders orders;
        if (!local.loadGame(turns[i - 1].stateText) || !local.parseOrders(orders))
            continue;
        vx::PlaybackEvents events;
        auto state = std::make_shared<vx::HexState>();
        auto factory = std::make_shared<vx::RecordDisplayFactory>(events, &state->triggers);
        state->setDisplayFactory(factory);
        if (!vx::DocumentText::read(turns[i - 1].stateText, *state))
            continue;
        vx::HexTurner turner;
        turner.setInactivityEnabled(false);
        turner.setDisplayFactory(factory);
        turner.setTurn(turns[i].turn);
        turner.setState(state);
        turner.setServerCalls(std::make_shared<vx::OfflineDecks>(seed));
        std::vector<int32_t> eliminated;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(turner.processTurn(orders, events, eliminated));
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        state->setDisplayFactory(nullptr);
    }
    vx::GameLogger::instance()->enabled = logging;
    return seconds;
}

// A whole offline game on the two-against-two map, set-up included, with scripted players on all
// four seats; seed 7 plays to the turn limit of 30. "turn rules share" is the part of the game's
// time that its turns take in the rules alone, played again outside the timing.
void BM_WholeOfflineGame(benchmark::State& bench)
{
    std::string error;
    if (!vx::OfflineData::load(std::string(VX_SOURCE_DIR) + "/data", error)) {
        bench.SkipWithError(error.c_str());
        return;
    }
    vx::OfflineGame::Settings settings;
    settings.map = "crossroads";
    settings.seed = 7;
    settings.turnLimit = 30;
    int64_t turns = 0;
    double whole = 0;
    double rules = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        vx::OfflineGame game;
        if (!game.start(settings, error) || !game.play(error)) {
            bench.SkipWithError(error.c_str());
            break;
        }
        whole += std::chrono::duration<double>(Clock::now() - start).count();
        turns += game.turns().back().turn;
        bench.PauseTiming();
        rules += turnRulesSeconds(game, settings.seed);
        bench.ResumeTiming();
    }
    bench.counters["turn rules share"] = whole > 0 ? rules / whole : 0;
    bench.counters["games/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["turns/game"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    vx::setCurrentMap(nullptr);
    vx::PersistableFactory::instance()->clearDefinedFactories();
}
BENCHMARK(BM_WholeOfflineGame)->Unit(benchmark::kMillisecond);

} // namespace
