// One whole frame of the renderer: 5,000 items over 50 materials (opaque, transparent and
// glowing ones, in three layers, at scattered depths) submitted, sorted, drawn by effect, the glow
// pass and the post-processing, on the headless device counting its calls instead of recording
// them. Frames per second (items_per_second), release build, one core; the target is at least 100.
#include "CountingDevice.h"
#include "graphics/DrawableBase.h"
#include "graphics/Renderer.h"
#include "graphics/materials/Effect.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int itemCount = 5000;
constexpr int materialCount = 50;

const char* const bloomEffect = "texture tex0;\n"
                                "technique BloomX { pass X { vertex = v; fragment = f; } }\n"
                                "technique BloomY { pass Y { vertex = v; fragment = f; } }\n"
                                "glsl v\nvoid main() { gl_Position = vec4(0.0); }\nendglsl\n"
                                "glsl f\nout vec4 c;\nvoid main() { c = texture(tex0, vec2(0.0)); }\nendglsl\n";

const char* const combineEffect = "texture tex0;\ntexture tex1;\n"
                                  "technique T0 { pass C { vertex = v; fragment = f; } }\n"
                                  "glsl v\nvoid main() { gl_Position = vec4(0.0); }\nendglsl\n"
                                  "glsl f\nout vec4 c;\nvoid main() { c = texture(tex0, vec2(0.0)); }\nendglsl\n";

class BenchMaterial : public vx::Effect {
public:
    BenchMaterial(bool transparent, bool glowing) : transparent_(transparent), glowing_(glowing) {}
    std::string effectName() const override { return "standard"; }
    bool setParameters() override { return true; }
    bool isTransparent() const override { return transparent_; }
    bool isGlowing() const override { return glowing_; }

private:
    bool transparent_;
    bool glowing_;
};

// One triangle of its own material, layer and depth.
class BenchShape : public vx::DrawableBase {
public:
    BenchShape(vx::bench::CountingDevice& counting, vx::Effect* material, int layer)
        : counting_(counting), material_(material), layer_(layer)
    {
    }
    bool render(int) override
    {
        counting_.bindTriangle();
        counting_.device().drawPrimitive(vx::platform::PrimitiveType::TriangleList, 0, 1);
        return true;
    }
    void submit(vx::Renderer& renderer, float depth) override
    {
        renderer.setSubmitter(*this, layer_);
        renderer.enqueue(0, material_, depth);
    }

private:
    vx::bench::CountingDevice& counting_;
    vx::Effect* material_;
    int layer_;
};

// A headless device counting its calls, the effect files, the materials, the shapes and a
// renderer bound to the window with post-processing on.
class FrameData {
    // First: made before the renderer and gone after it.
    vx::bench::CountingDevice counting_;

public:
    FrameData() : counting_(1024, 768)
    {
        counting_.writeEffect("standard", vx::bench::standardEffect);
        counting_.writeEffect("bloom", bloomEffect);
        counting_.writeEffect("combine", combineEffect);
        if (!counting_.ok())
            return;
        for (int m = 0; m < materialCount; ++m)
            materials_.push_back(std::make_unique<BenchMaterial>(m % 5 == 0, m % 10 == 3));
        const int layers[] = {vx::RenderTerrain, vx::RenderNormal, vx::RenderWater};
        for (int i = 0; i < itemCount; ++i)
            shapes_.push_back(std::make_unique<BenchShape>(
                counting_, materials_[static_cast<size_t>(i * 7 % materialCount)].get(), layers[i % 3]));
        renderer.init(counting_.window, nullptr);
        ok_ = renderer.postProcessing;
    }
    bool ok() const { return ok_; }
    vx::platform::HeadlessGraphicsDevice& device() { return counting_.device(); }
    void submitAll()
    {
        for (size_t i = 0; i < shapes_.size(); ++i)
            shapes_[i]->submit(renderer, static_cast<float>((i * 7919) % 1000));
    }

    vx::Renderer renderer;

private:
    std::vector<std::unique_ptr<BenchMaterial>> materials_;
    std::vector<std::unique_ptr<BenchShape>> shapes_;
    bool ok_ = false;
};

FrameData& data()
{
    static FrameData made;
    return made;
}

void BM_RenderFrame(benchmark::State& state)
{
    FrameData& d = data();
    if (!d.ok()) {
        state.SkipWithError("no headless device or post-processing");
        return;
    }
    auto& device = d.device();
    for (auto _ : state) {
        d.submitAll();
        const uint64_t before = device.state().drawCount;
        if (!d.renderer.render()) {
            state.SkipWithError("the frame failed");
            return;
        }
        // Every item once, the glowing ones twice, and the three post-processing quads.
        if (device.state().drawCount - before < static_cast<uint64_t>(itemCount) + 3) {
            state.SkipWithError("draws were refused");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);

} // namespace
