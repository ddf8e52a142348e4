// The home screen "ui/home2/home" restored from the packed Vantorix.bar with its six pages (news,
// resume, training, campaign, play online, tournaments), the summary, the menu and the collection
// buttons, in the running client started headless on its login page. Wall time per restore,
// release build; target: under 100 ms.
#include "app/ClientRun.h"
#include "app/screens/Home2.h"
#include "support/PlatformGuard.h"

#include <benchmark/benchmark.h>

namespace {

void homeScreenRestore(benchmark::State& state)
{
    const vx::test::PlatformGuard platform;
    vx::test::ClientRun run;
    run.begin();
    if (!run.start({})) {
        state.SkipWithError("the client did not start");
        run.end();
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<vx::Home2> home;
        if (!vx::PersistableFactory::instance()->restore(vx::Home2::definitionName, home) || !home || !home->tournaments) {
            state.SkipWithError("the home screen was not restored");
            break;
        }
        benchmark::DoNotOptimize(home);
    }
    run.stop();
    run.end();
}
BENCHMARK(homeScreenRestore)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
