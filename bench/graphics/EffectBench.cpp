// The renderer's inner loop for one effect: the nine standard parameters of a draw set and
// committed (setObjectParams), then the draw, on the headless device counting its calls instead of
// recording them. Draws per second, one core; the target is at least 500,000.
#include "CountingDevice.h"
#include "graphics/materials/Effect.h"
#include "graphics/materials/EffectDrawer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

class BenchEffect : public vx::Effect {
public:
    std::string effectName() const override { return "standard"; }
    bool setParameters() override { return true; }
};

// A headless device counting its calls, one triangle ready to draw and the effect's file.
class EffectData {
public:
    EffectData() : counting_(320, 200)
    {
        counting_.writeEffect("standard", vx::bench::standardEffect);
        if (!counting_.ok())
            return;
        counting_.bindTriangle();
        counting_.device().beginScene();
        ok_ = effect.load();
    }
    bool ok() const { return ok_; }
    vx::platform::HeadlessGraphicsDevice& device() { return counting_.device(); }

    BenchEffect effect;

private:
    vx::bench::CountingDevice counting_;
    bool ok_ = false;
};

EffectData& data()
{
    static EffectData made;
    return made;
}

void BM_SetObjectParamsAndDraw(benchmark::State& state)
{
    EffectData& d = data();
    if (!d.ok()) {
        state.SkipWithError("no headless device or effect");
        return;
    }
    vx::RenderContext frame;
    frame.viewProjection = vx::Matrix44::perspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f);
    frame.eye = {1.0f, 2.0f, 3.0f};
    frame.light = {0.0f, -1.0f, 0.0f};
    vx::Matrix43 world;
    world.setRotationY(0.5f);
    world.setTranslation({5.0f, 0.0f, 7.0f});
    const vx::Matrix43 texture;
    auto& device = d.device();
    const uint64_t drawsBefore = device.state().drawCount;
    // One run of 1,000 items per iteration, as the renderer draws a run that shares an effect.
    for (auto _ : state) {
        vx::EffectDrawer::draw(d.effect, vx::EffectPasses::All, [&] {
            for (int item = 0; item < 1000; ++item) {
                frame.time += 0.001f;
                d.effect.setObjectParams(texture, frame, world, 1.0f);
                device.drawPrimitive(vx::platform::PrimitiveType::TriangleList, 0, 1);
            }
        });
    }
    if (device.state().drawCount - drawsBefore != static_cast<uint64_t>(state.iterations()) * 1000)
        state.SkipWithError("draws were refused");
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SetObjectParamsAndDraw);

} // namespace
