// The client's memory over a whole offline game on Mesa (SDL's offscreen driver, a 1280 x 1024
// window): "--map outpost" played as a player who submits every turn as it comes, each turn's
// playback watched to the next turn's editing. The resident set at turn 3's editing and at turn
// 30's must be within 10 % of each other: nothing the client keeps grows from turn to turn. The
// run prints both and the verdict.
#include "app/game/GameStateFunctions.h"
#include "bench/app/OutpostClient.h"
#include "support/OffscreenDesktop.h"
#include "support/ShownMissionDialogs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using namespace vx;

constexpr int32_t firstTurn = 3;
constexpr int32_t lastTurn = 30;
constexpr double allowedGrowth = 0.10;

// The process's resident set in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
}

void turnMemory(benchmark::State& state)
{
    vx::bench::OutpostClient outpost;
    if (!outpost.start(state))
        return;
    vx::test::ClientRun& run = outpost.run;
    platform::ManualClock& manual = outpost.clock();
    double first = 0.0;
    double last = 0.0;
    const auto turn = [] { return GameContext::instance()->turnNumber; };
    const auto clientState = [&] { return run.client->app->clientState(); };
    for (auto _ : state) {
        while (turn() < lastTurn && clientState() != ClientState::GameOver) {
            const int32_t before = turn();
            const bool next = submitTurn() && run.passUntil(manual, [&] {
                vx::test::closeShownMissionDialogs();
                return (turn() > before && clientState() == ClientState::EditTurn) ||
                    clientState() == ClientState::GameOver;
            }, 3000);
            if (!next)
                break;
            if (turn() == firstTurn && clientState() == ClientState::EditTurn)
                first = residentBytes();
        }
        last = residentBytes();
    }
    const bool reached = turn() == lastTurn && clientState() == ClientState::EditTurn && first > 0.0;
    if (!reached) {
        state.SkipWithError("the game did not reach turn 30's editing");
        return;
    }
    const double growth = last / first - 1.0;
    state.counters["rssTurn3MB"] = first / 1e6;
    state.counters["rssTurn30MB"] = last / 1e6;
    state.counters["growth"] = growth;
    std::printf("resident set: turn %d %.1f MB, turn %d %.1f MB (%+.1f %%); goal within %.0f %%: %s\n", firstTurn,
        first / 1e6, lastTurn, last / 1e6, growth * 100.0, allowedGrowth * 100.0,
        growth <= allowedGrowth ? "met" : "NOT MET");
}
BENCHMARK(turnMemory)->Name("OutpostTurnMemory")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
