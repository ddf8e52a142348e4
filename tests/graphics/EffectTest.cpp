/*
 * Tests the base effect class from loading to drawing, device loss and error reporting. Loading
 * reads the effect file, compiles it, picks a technique and looks up the standard parameter
 * handles. Drawing through EffectDrawer then sets the standard values per object, and the tests
 * read them from the recorded draw. Failures fall into three groups: a missing file is silent, a
 * missing technique is reported and survived, and a compile failure ends the process. That last
 * group runs in death tests, whose child process reports on standard error.
 */
#include "EffectFixture.h"
#include "graphics/VolatileManager.h"
#include "graphics/materials/EffectDrawer.h"
#include "graphics/materials/ErrorReport.h"
#include "platform/graphics/EffectState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using platform::GraphicsResult;
using platform::HeadlessOperation;

// Adds an effect file named "all" that declares every standard parameter and a colour, so no
// standard handle is empty after loading it.
class EffectTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        writeEffect("all", test::effectText(std::string(test::standardParameters()) + "float4 color;"));
    }

    // One draw with the effect's standard parameters set from these.
    void drawWith(Effect& effect, const Matrix43& world, const Matrix43& texture, const RenderContext& frame, float alpha)
    {
        ASSERT_TRUE(EffectDrawer::draw(effect, EffectPasses::All, [&] {
            effect.setObjectParams(texture, frame, world, alpha);
            drawTriangle();
        }));
    }

    // Flattens the matrix row by row into 16 floats, the order in which the device records a
    // matrix parameter.
    static std::vector<float> rows(const Matrix44& m)
    {
        std::vector<float> out;
        for (const auto& row : m.m)
            out.insert(out.end(), std::begin(row), std::end(row));
        return out;
    }
};

TEST_F(EffectTest, LoadTakesTheFirstValidTechniqueAndTheNineStandardHandles)
{
    test::TestEffect effect("all");
    // Construction does not load anything. The parameters start out dirty, so that the first draw
    // sets them.
    EXPECT_FALSE(effect.isLoaded());
    EXPECT_TRUE(effect.paramsDirty);
    ASSERT_TRUE(effect.load()) << trace();
    EXPECT_TRUE(effect.technique());
    for (int i = 0; i < Effect::StandardCount; ++i)
        EXPECT_TRUE(effect.standardHandle(static_cast<Effect::Standard>(i))) << Effect::standardNames[i];
    EXPECT_TRUE(state().hasCall("createEffect all"));
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(EffectTest, AMissingFileAnswersFalseWithoutAMessage)
{
    test::TestEffect effect("absent");
    EXPECT_FALSE(effect.load());
    EXPECT_FALSE(effect.isLoaded());
    // Load itself stays quiet about a missing file; the trace line for it comes when something is
    // drawn with the effect.
    EXPECT_EQ(trace(), "");
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(EffectTest, WithoutAValidTechniqueItReportsAnErrorAndStaysLoaded)
{
    // The file has a single technique, so one failed validation leaves none to choose.
    state().failNext(HeadlessOperation::ValidateTechnique, GraphicsResult::Failed);
    test::TestEffect effect("all");
    // Load still answers true here, so its result does not tell whether there is a technique; that
    // takes a look at the handle.
    EXPECT_TRUE(effect.load());
    EXPECT_TRUE(effect.isLoaded());
    EXPECT_FALSE(effect.technique());
    ASSERT_EQ(gfx.guard.messageBox().shown().size(), 1u);
    EXPECT_EQ(gfx.guard.messageBox().shown()[0].caption, "ERROR");
    EXPECT_THAT(gfx.guard.messageBox().shown()[0].text, HasSubstr("error: error finding technique in effect all"));
    EXPECT_THAT(trace(), ::testing::ContainsRegex("ERROR: file [^ ]*EffectFile.cpp line [0-9]+ "
                                                  "error finding technique in effect all\n"));
}

TEST_F(EffectTest, SetObjectParamsSetsTheNineStandardValues)
{
    test::TestEffect effect("all");
    Matrix43 world;
    world.m[0][0] = 2.0f;
    world.m[1][1] = 4.0f;
    world.m[2][2] = 8.0f;
    world.m[1][0] = 1.0f; // a shear, so that inverse and transpose both show
    world.setTranslation({5.0f, 6.0f, 7.0f});
    Matrix43 texture;
    texture.setTranslation({0.5f, 0.25f, 0.0f});
    RenderContext frame;
    frame.viewProjection = Matrix44::perspectiveFovLH(1.0f, 1.5f, 1.0f, 100.0f);
    frame.eye = {1.0f, 2.0f, 3.0f};
    frame.light = {0.0f, -1.0f, 0.0f};
    frame.time = 12.5f;
    drawWith(effect, world, texture, frame, 0.75f);

    const Matrix44 world4 = world.toMatrix4x4();
    EXPECT_EQ(drawnValue("WorldMat"), rows(world4));
    EXPECT_EQ(drawnValue("ViewProjMat"), rows(frame.viewProjection));
    // The order matters: world comes first and view-projection second, in keeping with the
    // translation being stored in the fourth row.
    EXPECT_EQ(drawnValue("WorldViewProjMat"), rows(world4 * frame.viewProjection));
    EXPECT_EQ(drawnValue("TexMat"), rows(texture.toMatrix4x4()));
    // Eye and Light are three-component vectors sent as four floats, with 0 in the last place.
    EXPECT_THAT(drawnValue("Eye"), ElementsAre(1.0f, 2.0f, 3.0f, 0.0f));
    EXPECT_THAT(drawnValue("Light"), ElementsAre(0.0f, -1.0f, 0.0f, 0.0f));
    EXPECT_THAT(drawnValue("Alpha"), ElementsAre(0.75f));
    EXPECT_THAT(drawnValue("Time"), ElementsAre(12.5f));

    // The inverse transpose of the world without its translation.
    Matrix44 linear = world4;
    // The translation sits in the fourth row. It is cleared because normals are turned and scaled
    // but not moved.
    linear.m[3][0] = linear.m[3][1] = linear.m[3][2] = 0.0f;
    // The inverse exists because the scale factors 2, 4 and 8 are all non-zero.
    const Matrix44 expected = Matrix44::transpose(*Matrix44::invert(linear));
    const std::vector<float> inverse = drawnValue("InvTransposeWorld");
    ASSERT_EQ(inverse.size(), 16u);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(inverse[i], rows(expected)[i], 1e-6f) << i;

    Matrix43 untranslated = world;
    untranslated.setTranslation({0.0f, 0.0f, 0.0f});
    drawWith(effect, untranslated, texture, frame, 0.75f);
    // This comparison is exact, unlike the one above: the translation has to be removed before the
    // inversion, so that both draws compute from the same numbers.
    EXPECT_EQ(drawnValue("InvTransposeWorld"), inverse) << "the translation plays no part";
}

TEST_F(EffectTest, AnEffectWithoutTexMatOrTimeLoadsAndDraws)
{
    writeEffect("bare", test::effectText("float4x4 WorldViewProjMat;\nfloat Alpha;"));
    test::TestEffect effect("bare");
    ASSERT_TRUE(effect.load());
    // A standard parameter the file does not declare leaves an empty handle. Setting the object
    // parameters must pass over it without an assertion, even though the frame has a time.
    EXPECT_FALSE(effect.standardHandle(Effect::TexMat));
    EXPECT_FALSE(effect.standardHandle(Effect::Time));
    RenderContext frame;
    frame.time = 3.0f;
    Matrix43 world;
    world.setTranslation({1.0f, 0.0f, 0.0f});
    drawWith(effect, world, Matrix43::identity(), frame, 0.5f);
    ASSERT_EQ(state().draws.size(), 1u);
    // The frame's view-projection was left at its default, so the product is expected to equal the
    // world matrix alone.
    EXPECT_EQ(drawnValue("WorldViewProjMat"), rows(world.toMatrix4x4()));
    EXPECT_THAT(drawnValue("Alpha"), ElementsAre(0.5f));
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(EffectTest, DeviceLossAndResetReachThePlatformEffect)
{
    // Has no platform effect, and is alive during the loss and the reset to show that both cope
    // with that.
    test::TestEffect unloaded("absent");
    test::TestEffect effect("all");
    ASSERT_TRUE(effect.load());
    auto* platformEffect = dynamic_cast<platform::EffectState*>(effect.d3dEffect());
    ASSERT_NE(platformEffect, nullptr);
    VolatileManager::instance()->deviceLost();
    EXPECT_TRUE(platformEffect->isLost());
    VolatileManager::instance()->deviceReset();
    EXPECT_FALSE(platformEffect->isLost());
    // The platform effect is told about the loss and is not created anew, so pointers and handles
    // taken before it stay valid.
    EXPECT_EQ(effect.d3dEffect(), platformEffect) << "the effect and its handles stay across a reset";
}

TEST_F(EffectTest, RefreshingTexturesSetsTheKindsParametersOnceLoaded)
{
    test::TestEffect effect("all");
    effect.refreshTextures();
    // The call is harmless before loading but is not remembered: the count after loading comes
    // from the second call alone.
    EXPECT_EQ(effect.parameterSets, 0) << "nothing to set them on yet";
    ASSERT_TRUE(effect.load());
    effect.refreshTextures();
    EXPECT_EQ(effect.parameterSets, 1);
}

TEST_F(EffectTest, ErrorReportsCutTheirMessageWithoutSplittingACharacter)
{
    // 1022 bytes of "a", then a two-byte character: 1024 bytes, cut before the character.
    const std::string message = std::string(1022, 'a') + "\xc3\xa9";
    // The message is passed as an argument to "%s", so its own bytes are not read as a format.
    reportError("here.cpp", 12, "%s", message.c_str());
    ASSERT_EQ(gfx.guard.messageBox().shown().size(), 1u);
    // The line break directly after the last "a" shows that neither byte of the two-byte character
    // was left behind.
    EXPECT_THAT(gfx.guard.messageBox().shown()[0].text, HasSubstr("error: " + std::string(1022, 'a') + "\n"));
    EXPECT_THAT(trace(), HasSubstr("ERROR: file here.cpp line 12 " + std::string(1022, 'a') + "\n"));
}

// A compile failure ends the process; the child shows the report on trace channel mask 2.
struct FatalCase {
    const char* name;
    const char* effect;  // text of effects/broken.fx
    GraphicsResult injected;
    const char* message; // expected after the report's first line
};

// Joins the effect fixture with a parameter, so each case also has a started device and its own
// data folder.
class EffectFatalTest : public EffectTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(EffectFatalTest, ACompileFailureEndsTheProcessWithExitCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FatalCase& c = GetParam();
    writeEffect("broken", c.effect);
    EXPECT_EXIT(
        {
            traceToStderr();
            if (c.injected != GraphicsResult::Ok)
                state().failNext(HeadlessOperation::CreateEffect, c.injected);
            test::TestEffect effect("broken");
            effect.load();
        },
        ::testing::ExitedWithCode(1),
        std::string("FATAL ERROR: file [^\n]*EffectFile.cpp line [0-9]+\n") + c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectFatalTest,
    ::testing::Values(
        FatalCase{"CompilerText", "float4 color;\nbogus;\n", GraphicsResult::Ok,
                  "error creating effect: broken\\(2\\): error: "},
        FatalCase{"PercentShownAsItIs", "include \"50%d.fxh\"\n", GraphicsResult::Ok,
                  "error creating effect: broken\\(1\\): error: [^\n]*50%d.fxh"},
        FatalCase{"MissingInclude", "include \"missing.fxh\"\n", GraphicsResult::Ok,
                  "error creating effect: broken\\(1\\): error: cannot open include file missing.fxh"},
        FatalCase{"InvalidCallWithoutText", "float4 color;\n", GraphicsResult::InvalidCall,
                  "invalid call for createeffect"},
        FatalCase{"InvalidDataWithoutText", "float4 color;\n", GraphicsResult::InvalidData,
                  "invalid data for createeffect"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vx
