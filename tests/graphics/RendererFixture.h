#pragma once

#include "EffectFixture.h"
#include "brask/Camera.h"
#include "brask/EngineClock.h"
#include "graphics/DrawableBase.h"
#include "graphics/Renderer.h"
#include "graphics/UserInterfaceLayer.h"
#include "graphics/VolatileManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// The post-processing effects as small fixtures: "bloom" with its two techniques and "combine"
// with its one, every one of them a single pass with the texture parameters the renderer sets.
inline std::string bloomFixture()
{
    return "texture tex0 linear clamp;\n"
           "technique BloomX { pass X { vertex = v; fragment = f; } }\n"
           "technique BloomY { pass Y { vertex = v; fragment = f; } }\n"
           "glsl v\nvoid main() { gl_Position = vec4(0.0); }\nendglsl\n"
           "glsl f\nout vec4 c;\nvoid main() { c = texture(tex0, vec2(0.0)); }\nendglsl\n";
}

inline std::string combineFixture()
{
    return "texture tex0 linear clamp;\nfloat2 targetSize = 1, 1;\n"
           "technique T0 { pass C { vertex = v; fragment = f; } }\n"
           "glsl v\nvoid main() { gl_Position = vec4(0.0); }\nendglsl\n"
           "glsl f\nout vec4 c;\nvoid main() { c = texture(tex0, vec2(0.0)) / targetSize.x; }\nendglsl\n";
}

// A material kind with the sort and glow answers a test asks for.
class SortEffect : public TestEffect {
public:
    SortEffect(std::string name, bool transparent, bool glowing = false)
        : TestEffect(std::move(name)), transparent_(transparent), glowing_(glowing)
    {
    }
    bool isTransparent() const override { return transparent_; }
    bool isGlowing() const override { return glowing_; }

private:
    bool transparent_;
    bool glowing_;
};

// The interface drawn over the frame: it records its call among the device's calls.
class RecordingInterface : public UserInterfaceLayer {
public:
    bool createDeviceObjects() override
    {
        ++deviceObjects;
        return true;
    }
    void setScreenRect(const platform::Rect& rect) override { rects.push_back(rect); }
    void render(const RenderContext& context) override
    {
        contexts.push_back(context);
        if (calls)
            calls->push_back("interface");
    }

    int deviceObjects = 0;
    std::vector<platform::Rect> rects;
    std::vector<RenderContext> contexts;
    // Where "interface" is recorded when set.
    std::vector<std::string>* calls = nullptr;
};

// A drawable of one part that draws one triangle and logs "name pass target" for each draw.
class LoggedShape : public DrawableBase {
public:
    struct Scene {
        platform::GraphicsDevice* device = nullptr;
        platform::HeadlessGraphicsState* state = nullptr;
        std::shared_ptr<platform::DeviceVertexDeclaration> declaration;
        std::shared_ptr<platform::DeviceVertexBuffer> triangle;
        Renderer* renderer = nullptr;
        std::vector<std::string> log;
    };

    LoggedShape(Scene& scene, std::string name, Effect* effect, int layer = RenderNormal)
        : scene_(scene), name_(std::move(name)), effect_(effect), layer_(layer)
    {
    }

    bool render(int part) override
    {
        scene_.device->setVertexDeclaration(scene_.declaration);
        scene_.device->setStreamSource(0, scene_.triangle, 0, 12);
        scene_.device->drawPrimitive(platform::PrimitiveType::TriangleList, 0, 1);
        const auto& draw = scene_.state->draws.back();
        std::string where = "back";
        auto& post = scene_.renderer->postProcessor();
        if (draw.renderTarget && draw.renderTarget == post.glowTarget())
            where = "glow";
        scene_.log.push_back(name_ + (part ? "#" + std::to_string(part) : "") + " p" +
                             std::to_string(draw.effect ? draw.effect->passIndex : -1) + " " + where);
        return true;
    }
    void submit(Renderer& renderer, float depth) override
    {
        renderer.setSubmitter(*this, layer_);
        renderer.enqueue(0, effect_, depth);
    }

private:
    Scene& scene_;
    std::string name_;
    Effect* effect_;
    int layer_;
};

// An effect of the draw-order tests: the standard parameters and "color", one or more passes.
inline std::string plainEffect(int passes = 1)
{
    return effectText(std::string(standardParameters()) + "float4 color;", passes);
}

// A headless device of 320 x 200, a data folder with the fixture effects "bloom" and "combine",
// a renderer of the test's own bound to the test window and a recording interface.
class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        writeEffect("bloom", bloomFixture());
        writeEffect("combine", combineFixture());
        scene.device = &gfx.device();
        scene.state = &gfx.device().state();
        scene.renderer = &renderer;
        ASSERT_EQ(gfx.device().createVertexDeclaration(
                      {platform::VertexElement{0, 0, platform::DeclType::Float3, 0, platform::DeclUsage::Position, 0},
                       platform::VertexElement::end()},
                      scene.declaration),
                  platform::GraphicsResult::Ok);
        ASSERT_EQ(gfx.device().createVertexBuffer(36, 0, platform::Pool::Managed, scene.triangle),
                  platform::GraphicsResult::Ok);
        ui.calls = &state().calls;
        EngineClock::instance()->setRunningTime(0.0);
    }
    void TearDown() override { currentCamera.reset(); }

    void writeEffect(const std::string& name, const std::string& text) { data.write("effects/" + name + ".fx", text); }
    // init on the test window with the recording interface, the calls of init dropped.
    void initRenderer()
    {
        renderer.init(gfx.window, &ui);
        state().calls.clear();
        state().draws.clear();
    }
    platform::HeadlessGraphicsState& state() { return gfx.device().state(); }
    void submit(DrawableBase& drawable, float depth = 0.0f) { drawable.submit(renderer, depth); }
    std::string trace() { return gfx.trace(); }
    // What the frame step does after a failed frame: the device is lost, then reset at that size,
    // and every Volatile is told.
    bool loseAndReset(int width, int height)
    {
        VolatileManager::instance()->deviceLost();
        gfx.device().simulateLoss();
        gfx.device().allowReset();
        if (!Device::instance()->resetDevice(width, height, platform::PixelFormat::X8R8G8B8, false))
            return false;
        VolatileManager::instance()->deviceReset();
        return true;
    }

    GraphicsTestDevice gfx;
    DataFolder data;
    LoggedShape::Scene scene;
    Renderer renderer;
    RecordingInterface ui;
};

} // namespace vx::test
