// The client program's start-up from the packed Vantorix.bar to its first presented frame,
// headless: the window and display mode, the whole start-up (archive, application, root screen,
// the offline game on "outpost" started) and one pass of the main loop. Wall time per start,
// release build; target: under 2 s.
#include "app/ClientRun.h"
#include "support/PlatformGuard.h"

#include <benchmark/benchmark.h>

namespace {

void startUpToFirstFrame(benchmark::State& state)
{
    const vx::test::PlatformGuard platform;
    vx::test::ClientRun run;
    run.begin();
    for (auto _ : state) {
        if (!run.start({"--map", "outpost"})) {
            state.SkipWithError("the client did not start");
            break;
        }
        run.client->showWindow();
        run.client->runPass();
        state.PauseTiming();
        run.stop();
        state.ResumeTiming();
    }
    run.end();
}
BENCHMARK(startUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
