// 100 health bars, as over the units of a big battle, each taking new hit points and a list of
// three buffs every frame (the number redrawn, the icon row rebuilt) and then updated as the
// window tree updates them; headless, on the shipped "ui/healthBar". Thread CPU time per frame;
// target: at least 120 frames per second in a release build on one core.
#include "bench/support/ThreadCpuClock.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "game/HealthBar.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vx;

void BM_HundredHealthBarsFrame(benchmark::State& state)
{
    ArchiveManager::instance()->setDataRoot(std::string(VX_SOURCE_DIR) + "/data");
    test::GraphicsTestDevice graphics;
    if (!graphics.start()) {
        state.SkipWithError("no device");
        return;
    }
    WindowManager::instance()->createDeviceObjects();
    const platform::Rect screen{0, 0, 1024, 768};
    ScreenRect::instance()->setRect(screen);

    std::vector<std::shared_ptr<HealthBar>> bars;
    for (int i = 0; i < 100; ++i) {
        std::shared_ptr<HealthBar> bar;
        if (!PersistableFactory::instance()->restore("ui/healthBar", bar) || !bar) {
            state.SkipWithError("no health bar definition");
            return;
        }
        bar->position = {(i % 10) * 90 + 10, (i / 10) * 70 + 40};
        bar->openTimeToLive();
        bars.push_back(bar);
    }
    const std::vector<std::vector<std::string>> buffLists{
        {"hero", "armorUp", "speedUp"}, {"veteran", "firepowerUp", "marked"}, {"regenerate", "rangeUp", "visionUp"}};

    int frame = 0;
    for (auto _ : state) {
        const auto start = bench::ThreadCpuClock::now();
        for (size_t i = 0; i < bars.size(); ++i) {
            HealthBar& bar = *bars[i];
            bar.setHitPoints(static_cast<int32_t>((frame + i) % 100) + 1, 100);
            bar.showBuffs(buffLists[(frame + i) % buffLists.size()]);
            bar.update(1.0f / 120.0f, screen);
        }
        state.SetIterationTime(std::chrono::duration<double>(bench::ThreadCpuClock::now() - start).count());
        ++frame;
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

    bars.clear();
    FontManager::instance()->releaseAll();
    TextureLibrary::instance()->releaseAll();
}
BENCHMARK(BM_HundredHealthBarsFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
