#pragma once

#include "brask/Trace.h"
#include "brask/TraceOutput.h"
#include "graphics/TextureLibrary.h"
#include "graphics/materials/Effect.h"
#include "support/DataFolder.h"
#include "GraphicsTestDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vx::test {

// The text of a test effect: the given parameter lines and one technique of `passes` passes.
inline std::string effectText(const std::string& parameters, int passes = 1)
{
    std::string text = parameters + "\ntechnique Main\n{\n";
    for (int i = 0; i < passes; ++i)
        text += "    pass P" + std::to_string(i) + " { vertex = v; fragment = f; }\n";
    text += "}\nglsl v\nvoid main() { gl_Position = vec4(0.0); }\nendglsl\n"
            "glsl f\nout vec4 c;\nvoid main() { c = vec4(1.0); }\nendglsl\n";
    return text;
}

// Every standard per-draw parameter.
inline const char* standardParameters()
{
    return "float4x4 WorldMat;\nfloat4x4 ViewProjMat;\nfloat4x4 WorldViewProjMat;\nfloat4x4 InvTransposeWorld;\n"
           "float4x4 TexMat;\nfloat4 Eye;\nfloat4 Light;\nfloat Alpha;\nfloat Time;\n";
}

// A material kind for the tests: its effect file by name, its one parameter "color".
class TestEffect : public Effect {
public:
    explicit TestEffect(std::string name) : name_(std::move(name)) {}

    std::string effectName() const override { return name_; }
    bool setParameters() override
    {
        ++parameterSets;
        return d3dEffect() && d3dEffect()->setVector(d3dEffect()->parameterByName("color"), color) ==
            platform::GraphicsResult::Ok;
    }

    platform::Float4 color{0.25f, 0.5f, 0.75f, 1.0f};
    int parameterSets = 0;

private:
    std::string name_;
};

// Trace lines written to standard error: what a child process shows its parent.
class StderrSink : public TraceOutput {
public:
    void write(std::string_view line) override
    {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

// A headless engine device, a fresh data folder for effect files and textures, and one triangle
// ready to draw inside a scene.
class EffectFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextureLibrary::instance()->releaseAll();
        ASSERT_TRUE(gfx.start());
        auto& device = gfx.device();
        std::shared_ptr<platform::DeviceVertexDeclaration> declaration;
        ASSERT_EQ(device.createVertexDeclaration({platform::VertexElement{0, 0, platform::DeclType::Float3, 0,
                                                                          platform::DeclUsage::Position, 0},
                                                  platform::VertexElement::end()},
                                                 declaration),
                  platform::GraphicsResult::Ok);
        ASSERT_EQ(device.createVertexBuffer(36, 0, platform::Pool::Managed, triangle_), platform::GraphicsResult::Ok);
        device.setVertexDeclaration(declaration);
        device.setStreamSource(0, triangle_, 0, 12);
        device.beginScene();
        gfx.guard.debugOutput().clear(); // the device's own start-up lines
    }
    void TearDown() override
    {
        gfx.device().endScene();
        TextureLibrary::instance()->releaseAll();
    }

    void writeEffect(const std::string& name, const std::string& text) { data.write("effects/" + name + ".fx", text); }
    void drawTriangle() { gfx.device().drawPrimitive(platform::PrimitiveType::TriangleList, 0, 1); }
    platform::HeadlessGraphicsState& state() { return gfx.device().state(); }
    // The value of a parameter at the last draw; empty when it had none.
    std::vector<float> drawnValue(const std::string& name)
    {
        if (state().draws.empty() || !state().draws.back().effect)
            return {};
        const auto& values = state().draws.back().effect->values;
        auto found = values.find(name);
        return found == values.end() ? std::vector<float>{} : found->second;
    }
    std::string trace() { return gfx.trace(); }
    // Trace channel mask 2 to standard error, where a death test's parent reads it.
    static void traceToStderr() { Trace::instance()->setChannel(1, std::make_shared<StderrSink>()); }

    GraphicsTestDevice gfx;
    DataFolder data;

private:
    std::shared_ptr<platform::DeviceVertexBuffer> triangle_;
};

} // namespace vx::test
