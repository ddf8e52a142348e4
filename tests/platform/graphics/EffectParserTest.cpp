/*
 * Feeds effect texts held in memory to EffectParser::parse and checks the description or the error
 * message that comes back. Includes are served from a map, so no test touches the disk. One test
 * reads a full effect piece by piece, one goes through single render states in a table, and the
 * last two check that bad input gives InvalidData with a message naming the trouble. Each parse
 * gets a new description and error string, so nothing carries over from one case to the next.
 */
#include "platform/graphics/EffectParser.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace vx::platform {
namespace {

// Stands in for a folder of includes: a name absent from files fails to open, which is how the
// refused cases get their missing include.
class MapInclude : public EffectInclude {
public:
    std::map<std::string, std::string> files;
    std::vector<std::string> opened;
    bool open(const std::string& name, std::string& text) override
    {
        opened.push_back(name);
        auto it = files.find(name);
        if (it == files.end())
            return false;
        text = it->second;
        return true;
    }
};

// Written so that each pass leaves some states out: P0 does not state depthTest, and P1 states
// neither depthWrite nor cull, which lets the test see the defaults too. The include stands before
// the other declarations, which fixes the order of the parameters.
const char* const fullEffect = R"(# a test effect
include "common.fxh"
float4 color = 1, 0.5, 0, 1;
float4 palette[2] = 1, 2, 3, 4, 5, 6, 7, 8;
texture tex0 point clamp;

technique Main
{
    pass P0 { vertex = vs; fragment = fs; blend = alpha; depthWrite = false; cull = none; }
    pass P1 { vertex = vs; fragment = fs; blend = additive; depthTest = false; }
}
technique Fallback { pass Only { vertex = vs; fragment = fs; } }

glsl vs
void main() { gl_Position = WorldViewProjMat * vec4(0.0); }
endglsl
glsl fs
out vec4 c;
void main() { c = color; }
endglsl
)";

// Parameters are checked by index, in order of declaration with the include read in place:
// WorldViewProjMat 0, Time 1, color 2, palette 3, tex0 4. Adding a declaration to the text or the
// include shifts these numbers.
TEST(EffectParserTest, ReadsParametersTechniquesPassesAndPrograms)
{
    MapInclude include;
    include.files["common.fxh"] = "float4x4 WorldViewProjMat;\nfloat Time;\n";
    EffectDescription d;
    std::string errors;
    ASSERT_EQ(EffectParser::parse("test", fullEffect, &include, d, errors), GraphicsResult::Ok) << errors;

    ASSERT_EQ(d.parameters.size(), 5u);
    EXPECT_EQ(d.parameters[0].name, "WorldViewProjMat");
    EXPECT_EQ(d.parameters[0].type, EffectParameterType::Float4x4);
    // The matrix has no defaults in the text, yet still gets one float for each of its 16
    // components.
    EXPECT_EQ(d.parameters[0].defaults.size(), 16u);
    EXPECT_EQ(d.parameters[2].defaults, (std::vector<float>{1, 0.5f, 0, 1}));
    EXPECT_TRUE(d.parameters[3].isArray);
    // count is in elements while defaults is in floats: two float4 elements make 8 numbers.
    EXPECT_EQ(d.parameters[3].count, 2);
    EXPECT_EQ(d.parameters[3].defaults.size(), 8u);
    EXPECT_EQ(d.parameters[4].type, EffectParameterType::Texture);
    EXPECT_EQ(d.parameters[4].filter, TextureFilter::Point);
    EXPECT_EQ(d.parameters[4].address, TextureAddress::Clamp);

    ASSERT_EQ(d.techniques.size(), 2u);
    ASSERT_EQ(d.techniques[0].passes.size(), 2u);
    const auto& p0 = d.techniques[0].passes[0];
    EXPECT_EQ(p0.blend, BlendMode::Alpha);
    EXPECT_FALSE(p0.depthWrite);
    EXPECT_TRUE(p0.depthTest);
    EXPECT_EQ(p0.cull, CullMode::None);
    const auto& p1 = d.techniques[0].passes[1];
    EXPECT_EQ(p1.blend, BlendMode::Additive);
    EXPECT_FALSE(p1.depthTest);
    // P1 names no cull mode; the none of P0 must not leak into the pass after it.
    EXPECT_EQ(p1.cull, CullMode::CounterClockwise);
    // The program is the lines between its glsl and endglsl markers, without the markers and with
    // each line end kept.
    EXPECT_EQ(d.programs.at("fs"), "out vec4 c;\nvoid main() { c = color; }\n");
}

// Each row puts its states into an otherwise minimal pass and compares all five fields, so a state
// that changes a field it should not is caught as well.
TEST(EffectParserTest, ReadsTheFurtherRenderStates)
{
    struct Case {
        const char* states;
        BlendMode blend;
        // Empty when the pass writes no blendAlpha, which is different from any mode it could
        // name.
        std::optional<BlendMode> blendAlpha;
        ColorWriteMask colorWrite;
        float depthBias;
        float slopeDepthBias;
    };
    // A default-made mask is what a pass without colorWrite must have.
    const ColorWriteMask all;
    // The flags of a mask run red, green, blue, alpha, and the letters may come in another order:
    // "ag" gives false, true, false, true. Blend and blendAlpha are independent, as the row with
    // blendAlpha alone shows.
    const Case cases[] = {
        {"", BlendMode::None, std::nullopt, all, 0, 0},
        {"blend = modulate;", BlendMode::Modulate, std::nullopt, all, 0, 0},
        {"blend = alpha; blendAlpha = over;", BlendMode::Alpha, BlendMode::Over, all, 0, 0},
        {"blendAlpha = additive;", BlendMode::None, BlendMode::Additive, all, 0, 0},
        {"colorWrite = none;", BlendMode::None, std::nullopt, {false, false, false, false}, 0, 0},
        {"colorWrite = ag;", BlendMode::None, std::nullopt, {false, true, false, true}, 0, 0},
        {"depthBias = -0.0005; slopeDepthBias = 1e-2;", BlendMode::None, std::nullopt, all, -0.0005f, 0.01f},
    };
    for (const auto& c : cases) {
        // One empty program serves as both vertex and fragment, which is enough for the parser to
        // accept the pass.
        const std::string text = std::string("technique T { pass P { vertex = v; fragment = v; ") + c.states +
                                 " } }\nglsl v\nendglsl\n";
        EffectDescription d;
        std::string errors;
        ASSERT_EQ(EffectParser::parse("test", text, nullptr, d, errors), GraphicsResult::Ok) << c.states << errors;
        const auto& pass = d.techniques[0].passes[0];
        EXPECT_EQ(pass.blend, c.blend) << c.states;
        EXPECT_EQ(pass.blendAlpha, c.blendAlpha) << c.states;
        EXPECT_EQ(pass.colorWrite, c.colorWrite) << c.states;
        // Compared exactly, so the parsed number must round to the same float as the literal in
        // the table, including the one written with an exponent.
        EXPECT_EQ(pass.depthBias, c.depthBias) << c.states;
        EXPECT_EQ(pass.slopeDepthBias, c.slopeDepthBias) << c.states;
    }
}

TEST(EffectParserTest, RefusesMalformedFilesWithALineNumber)
{
    struct Case {
        const char* text;
        // A part of the expected message, not the whole of it, so the wording around it may
        // change.
        const char* message;
    };
    const Case cases[] = {
        {"float4 c = 1, 2;\ntechnique T { pass P { vertex = v; fragment = v; } }\nglsl v\nendglsl\n", "needs 4 default"},
        {"technique T { pass P { vertex = v; fragment = missing; } }\nglsl v\nendglsl\n", "unknown program missing"},
        {"technique T { pass P { vertex = v; fragment = v; blend = sometimes; } }\nglsl v\nendglsl\n", "unknown blend"},
        {"technique T { pass P { vertex = v; fragment = v; } }\nglsl v\n", "has no endglsl"},
        {"float x;\n", "no technique"},
        {"float x;\nfloat x;\n", "declared twice"},
        {"technique T { pass P { vertex = v; fragment = v; }\nglsl v\nendglsl\n", "expected '}'"},
        {"include \"../secret\"\n", "plain file"},
        {"include \"absent.fxh\"\n", "cannot open include file absent.fxh"},
        {"\n\nwobble x;\n", "test(3)"},
        {"technique T { pass P { vertex = v; fragment = v; blendAlpha = sometimes; } }\nglsl v\nendglsl\n", "unknown blend"},
        {"technique T { pass P { vertex = v; fragment = v; colorWrite = rgbr; } }\nglsl v\nendglsl\n", "letters of rgba"},
        {"technique T { pass P { vertex = v; fragment = v; colorWrite = rgbx; } }\nglsl v\nendglsl\n", "letters of rgba"},
        {"technique T { pass P { vertex = v; fragment = v; depthBias = 2; } }\nglsl v\nendglsl\n", "from -1 to 1"},
        {"technique T { pass P { vertex = v; fragment = v; depthBias = near; } }\nglsl v\nendglsl\n", "expected a number"},
    };
    for (const auto& c : cases) {
        // The map stays empty, so absent.fxh cannot be opened.
        MapInclude include;
        EffectDescription d;
        std::string errors;
        EXPECT_EQ(EffectParser::parse("test", c.text, &include, d, errors), GraphicsResult::InvalidData) << c.text;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.text << " gave " << errors;
    }
}

// The file includes itself and is found each time, so only a limit on the nesting ends the parse;
// without one this test would not return normally.
TEST(EffectParserTest, IncludesThatIncludeThemselvesStop)
{
    MapInclude include;
    include.files["loop.fxh"] = "include \"loop.fxh\"\n";
    EffectDescription d;
    std::string errors;
    EXPECT_EQ(EffectParser::parse("test", "include \"loop.fxh\"\n", &include, d, errors), GraphicsResult::InvalidData);
    EXPECT_NE(errors.find("nested too deeply"), std::string::npos);
}

} // namespace
} // namespace vx::platform
