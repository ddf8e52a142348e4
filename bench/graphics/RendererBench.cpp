// One whole frame of the renderer: 5,000 items over 50 materials (opaque, transparent and
// glowing ones, in three layers, at scattered depths) submitted, sorted, drawn by effect, the glow
// pass and the post-processing, on the headless device counting its calls instead of recording
// them. Frames per second (items_per_second), release build, one core; the target is at least 100.
#include "brask/graphics/Device.h"
#include "brask/graphics/DrawableBase.h"
#include "brask/graphics/Renderer.h"
#include "brask/graphics/materials/Effect.h"
#include "brask/io/ArchiveManager.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int itemCount = 5000;
constexpr int materialCount = 50;

const char* const standardEffect =
    "float4x4 WorldMat;\nfloat4x4 ViewProjMat;\nfloat4x4 WorldViewProjMat;\nfloat4x4 InvTransposeWorld;\n"
    "float4x4 TexMat;\nfloat4 Eye;\nfloat4 Light;\nfloat Alpha;\nfloat Time;\n"
    "technique Main { pass P0 { vertex = v; fragment = f; } }\n"
    "glsl v\nvoid main() { gl_Position = WorldViewProjMat * vec4(0.0, 0.0, 0.0, 1.0); }\nendglsl\n"
    "glsl f\nout vec4 c;\nvoid main() { c = vec4(Alpha); }\nendglsl\n";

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
    BenchShape(vx::platform::GraphicsDevice& device, std::shared_ptr<vx::platform::DeviceVertexDeclaration> declaration,
               std::shared_ptr<vx::platform::DeviceVertexBuffer> triangle, vx::Effect* material, int layer)
        : device_(device), declaration_(std::move(declaration)), triangle_(std::move(triangle)), material_(material),
          layer_(layer)
    {
    }
    bool render(int) override
    {
        device_.setVertexDeclaration(declaration_);
        device_.setStreamSource(0, triangle_, 0, 12);
        device_.drawPrimitive(vx::platform::PrimitiveType::TriangleList, 0, 1);
        return true;
    }
    void submit(vx::Renderer& renderer, float depth) override
    {
        renderer.currentDrawable = this;
        if (!renderer.layerLocked)
            renderer.currentLayer = layer_;
        renderer.enqueue(0, material_, depth);
    }

private:
    vx::platform::GraphicsDevice& device_;
    std::shared_ptr<vx::platform::DeviceVertexDeclaration> declaration_;
    std::shared_ptr<vx::platform::DeviceVertexBuffer> triangle_;
    vx::Effect* material_;
    int layer_;
};

// A headless device counting its calls, the effect files, the materials, the shapes and a
// renderer bound to the window with post-processing on.
class FrameData {
public:
    FrameData()
    {
        window_.open("bench", vx::platform::Window::Style::Decorated, {0, 0, 1024, 768});
        folder_.write("effects/standard.fx", standardEffect);
        folder_.write("effects/bloom.fx", bloomEffect);
        folder_.write("effects/combine.fx", combineEffect);
        vx::ArchiveManager::instance()->setDataRoot(folder_.path().string());
        if (!vx::Device::instance()->createDirect3D() ||
            !vx::Device::instance()->chooseDeviceFormat(window_, vx::platform::PixelFormat::X8R8G8B8, false))
            return;
        auto& device = dynamic_cast<vx::platform::HeadlessGraphicsDevice&>(*vx::Device::instance()->device());
        device.state().countOnly = true;
        std::shared_ptr<vx::platform::DeviceVertexDeclaration> declaration;
        std::shared_ptr<vx::platform::DeviceVertexBuffer> triangle;
        device.createVertexDeclaration({vx::platform::VertexElement{0, 0, vx::platform::DeclType::Float3, 0,
                                                                    vx::platform::DeclUsage::Position, 0},
                                        vx::platform::VertexElement::end()},
                                       declaration);
        device.createVertexBuffer(36, 0, vx::platform::Pool::Managed, triangle);
        for (int m = 0; m < materialCount; ++m)
            materials_.push_back(std::make_unique<BenchMaterial>(m % 5 == 0, m % 10 == 3));
        const int layers[] = {vx::RenderTerrain, vx::RenderNormal, vx::RenderWater};
        for (int i = 0; i < itemCount; ++i)
            shapes_.push_back(std::make_unique<BenchShape>(device, declaration, triangle,
                                                           materials_[static_cast<size_t>(i * 7 % materialCount)].get(),
                                                           layers[i % 3]));
        renderer.init(window_, nullptr);
        ok_ = renderer.postProcessing;
    }
    bool ok() const { return ok_; }
    vx::platform::HeadlessGraphicsDevice& device()
    {
        return dynamic_cast<vx::platform::HeadlessGraphicsDevice&>(*vx::Device::instance()->device());
    }
    void submitAll()
    {
        for (size_t i = 0; i < shapes_.size(); ++i)
            shapes_[i]->submit(renderer, static_cast<float>((i * 7919) % 1000));
    }

    vx::Renderer renderer;

private:
    vx::test::TempDir folder_;
    vx::platform::HeadlessWindow window_;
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
