// The renderer's inner loop for one effect: the nine standard parameters of a draw set and
// committed (setObjectParams), then the draw, on the headless device counting its calls instead of
// recording them. Draws per second, one core; the target is at least 500,000.
#include "brask/graphics/Device.h"
#include "brask/graphics/materials/Effect.h"
#include "brask/graphics/materials/EffectDrawer.h"
#include "brask/io/ArchiveManager.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const char* const standardEffect =
    "float4x4 WorldMat;\nfloat4x4 ViewProjMat;\nfloat4x4 WorldViewProjMat;\nfloat4x4 InvTransposeWorld;\n"
    "float4x4 TexMat;\nfloat4 Eye;\nfloat4 Light;\nfloat Alpha;\nfloat Time;\n"
    "technique Main { pass P0 { vertex = v; fragment = f; } }\n"
    "glsl v\nvoid main() { gl_Position = WorldViewProjMat * vec4(0.0, 0.0, 0.0, 1.0); }\nendglsl\n"
    "glsl f\nout vec4 c;\nvoid main() { c = vec4(Alpha); }\nendglsl\n";

class BenchEffect : public vx::Effect {
public:
    std::string effectName() const override { return "standard"; }
    bool setParameters() override { return true; }
};

// A headless device counting its calls, one triangle ready to draw and the effect's file.
class EffectData {
public:
    EffectData()
    {
        window_.open("bench", vx::platform::Window::Style::Decorated, {0, 0, 320, 200});
        folder_.write("effects/standard.fx", standardEffect);
        vx::ArchiveManager::instance()->setDataRoot(folder_.path().string());
        if (!vx::Device::instance()->createDirect3D() ||
            !vx::Device::instance()->chooseDeviceFormat(window_, vx::platform::PixelFormat::X8R8G8B8, false))
            return;
        auto& device = dynamic_cast<vx::platform::HeadlessGraphicsDevice&>(*vx::Device::instance()->device());
        device.state().countOnly = true;
        std::shared_ptr<vx::platform::DeviceVertexDeclaration> declaration;
        device.createVertexDeclaration({vx::platform::VertexElement{0, 0, vx::platform::DeclType::Float3, 0,
                                                                    vx::platform::DeclUsage::Position, 0},
                                        vx::platform::VertexElement::end()},
                                       declaration);
        device.createVertexBuffer(36, 0, vx::platform::Pool::Managed, triangle_);
        device.setVertexDeclaration(declaration);
        device.setStreamSource(0, triangle_, 0, 12);
        device.beginScene();
        ok_ = effect.load();
    }
    bool ok() const { return ok_; }
    vx::platform::HeadlessGraphicsDevice& device()
    {
        return dynamic_cast<vx::platform::HeadlessGraphicsDevice&>(*vx::Device::instance()->device());
    }

    BenchEffect effect;

private:
    vx::test::TempDir folder_;
    vx::platform::HeadlessWindow window_;
    std::shared_ptr<vx::platform::DeviceVertexBuffer> triangle_;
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
