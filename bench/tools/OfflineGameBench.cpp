#include "offline/OfflineData.h"
#include "offline/OfflineGame.h"

#include "brask/io/PersistableFactory.h"
#include "world/HexMap.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A whole offline game on the two-against-two map, set-up included, with scripted players on all
// four seats; seed 7 plays to the turn limit of 30.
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
    for (auto _ : bench) {
        vx::OfflineGame game;
        if (!game.start(settings, error) || !game.play(error)) {
            bench.SkipWithError(error.c_str());
            break;
        }
        turns += game.turns().back().turn;
    }
    bench.counters["games/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
    bench.counters["turns/game"] =
        benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
    vx::setCurrentMap(nullptr);
    vx::PersistableFactory::instance()->clearDefinedFactories();
}
BENCHMARK(BM_WholeOfflineGame)->Unit(benchmark::kMillisecond);

} // namespace
