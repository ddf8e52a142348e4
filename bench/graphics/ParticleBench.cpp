// The particle manager's frame: 512 emitters holding 5,120 particles updated, submitted, sorted and
// drawn through the sprite batch, on the headless device counting its calls instead of recording
// them. Frames per second (items_per_second), release build, one core; the target is at least 100.
#include "CountingDevice.h"
#include "graphics/GraphicsRandom.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleManager.h"
// The tests' curve helper (tests/graphics).
#include "graphics/ParticleSamples.h"
#include "graphics/Renderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using vx::test::setCurve;

constexpr int emitterCount = 512;

const char* const particleEffect = "float4x4 WorldViewProjMat;\nfloat4x4 TexMat;\ntexture tex0;\n"
                                   "technique Main { pass P0 { vertex = v; fragment = f; blend = alpha; } }\n"
                                   "glsl v\nvoid main() { gl_Position = WorldViewProjMat * vec4(0.0); }\nendglsl\n"
                                   "glsl f\nout vec4 c;\nvoid main() { c = vec4(1.0); }\nendglsl\n";

// Eleven particles a second living one second each: more than the pool holds, so it stays full at
// 5,120 (the oldest making room); every curve that the update evaluates with a few keys.
vx::ParticleSystemDef benchSystem()
{
    vx::ParticleSystemDef system;
    system.name = "bench";
    system.textureName = "bench.png";
    system.frameCount = 4;
    setCurve(system, 0, {{0.0f, 0.5f}});
    setCurve(system, 1, {{0.0f, 30.0f}});
    setCurve(system, 2, {{0.0f, 30.0f}});
    setCurve(system, 3, {{0.0f, 2.0f}});
    setCurve(system, 4, {{0.0f, 0.5f}});
    setCurve(system, 5, {{0.0f, 1.0f}});
    setCurve(system, 7, {{0.0f, 11.0f}});
    setCurve(system, 10, {{0.0f, 0.5f}, {1.0f, 1.0f}});
    setCurve(system, 12, {{0.0f, 1.0f}});
    setCurve(system, 13, {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 3.0f}});
    setCurve(system, 15, {{0.0f, 0.0f}, {0.2f, 1.0f}, {1.0f, 0.0f}});
    setCurve(system, 17, {{0.0f, 255.0f}, {1.0f, 128.0f}});
    setCurve(system, 18, {{0.0f, 200.0f}, {1.0f, 128.0f}});
    setCurve(system, 19, {{0.0f, 100.0f}, {1.0f, 128.0f}});
    setCurve(system, 20, {{0.0f, 30.0f}});
    setCurve(system, 22, {{0.0f, 0.0f}, {1.0f, 3.99f}});
    return system;
}

class ParticleFrame {
    vx::bench::CountingDevice counting_;

public:
    ParticleFrame() : counting_(1024, 768)
    {
        counting_.writeEffect("particle", particleEffect);
        if (!counting_.ok())
            return;
        const std::string path = (counting_.folder.path() / "particle.dat").string();
        if (!vx::ParticleFileWriter::save(path, vx::ParticleFileWriter::write({benchSystem()})))
            return;
        vx::GraphicsRandom::instance()->seed(3);
        manager = vx::ParticleManager::instance();
        manager->init(path);
        const vx::ParticleSystemDef* system = manager->findSystem("bench");
        if (!system)
            return;
        for (int i = 0; i < emitterCount; ++i) {
            vx::ParticleEmitter* emitter = manager->spawnEmitter(system);
            emitter->transform.setTranslation({static_cast<float>(i % 32) * 4.0f, 0.0f, static_cast<float>(i / 32) * 4.0f});
        }
        renderer.init(counting_.window, nullptr);
        renderer.postProcessing = false;
        // Two seconds: the pool is full.
        for (int i = 0; i < 120; ++i)
            manager->update(1.0f / 60.0f);
        ok_ = manager->liveCount() == vx::ParticleManager::maxParticles;
    }
    bool ok() const { return ok_; }
    vx::platform::HeadlessGraphicsDevice& device() { return counting_.device(); }

    vx::Renderer renderer;
    vx::ParticleManager* manager = nullptr;

private:
    bool ok_ = false;
};

ParticleFrame& frame()
{
    static ParticleFrame made;
    return made;
}

void BM_ParticleFrame(benchmark::State& state)
{
    ParticleFrame& f = frame();
    if (!f.ok()) {
        state.SkipWithError("no headless device or no particles");
        return;
    }
    auto& device = f.device();
    for (auto _ : state) {
        f.manager->update(1.0f / 60.0f);
        f.manager->draw(f.renderer);
        const uint64_t before = device.state().drawCount;
        if (!f.renderer.render()) {
            state.SkipWithError("the frame failed");
            return;
        }
        // At least four batches of 1,024 sprites and the rest.
        if (device.state().drawCount - before < 5) {
            state.SkipWithError("draws were refused");
            return;
        }
    }
    state.counters["particles"] = static_cast<double>(f.manager->liveCount());
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMillisecond);

} // namespace
