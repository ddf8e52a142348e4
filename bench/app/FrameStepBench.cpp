// One frame step of the application after the engine's start-up, on the headless device counting
// its calls: pending input, frame time, the world, the window tree, sound, particles, camera,
// drawing and presenting, device polls. CPU time per frame, release build; targets: under 0.3 ms
// with an empty world, under 2 ms with 300 dynamic objects.
#include "app/Application.h"
#include "app/DisplaySettings.h"
#include "brask/Camera.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/VirtualDevice.h"
#include "game/DynamicObject.h"
#include "game/World.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/Renderer.h"
#include "ui/WindowManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace vx;

class BenchApplication : public Application {
public:
    bool addInputHandlers() override { return true; }
};

void BM_FrameStep(benchmark::State& state)
{
    ArchiveManager::instance()->setDataRoot(std::string(VX_SOURCE_DIR) + "/data");
    test::GraphicsTestDevice graphics;
    if (!graphics.start()) {
        state.SkipWithError("no device");
        return;
    }
    graphics.device().state().countOnly = true;
    Renderer::instance()->init(graphics.window, WindowManager::instance());
    DisplaySettings::instance()->fullScreen = false;
    BenchApplication app;
    if (!app.initialize()) {
        state.SkipWithError("start-up failed");
        return;
    }
    World& world = *World::instance();
    for (int64_t i = 0; i < state.range(0); ++i)
        world.addEffectObject(std::make_shared<DynamicObject>());

    bool running = true;
    for (auto _ : state) {
        graphics.guard.clock().advanceUs(16667);
        running = app.runFrame() && !app.deviceLost && running;
    }
    if (!running || world.effectObjects.size() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("a frame failed");
    state.SetItemsProcessed(state.iterations());

    world.clear();
    world.lights.clear();
    currentCamera.reset();
    virtualDevice.reset();
}
BENCHMARK(BM_FrameStep)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
