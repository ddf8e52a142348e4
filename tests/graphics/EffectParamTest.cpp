/*
 * Tests the effect parameter kinds: float, colour, texture and a float that moves with time. The
 * first part covers persistence, through round trips, hand-written object texts and clones. The
 * second covers how the moving value advances and wraps. The last applies parameters to a real
 * effect on the headless device and reads back what the effect holds. Texture parameters need the
 * most care, since they load through the texture library, fall back to notfound.bmp and register
 * with the texture tracker as users of their file.
 */
#include "EffectFixture.h"
#include "graphics/TextureTracker.h"
#include "graphics/materials/ColorParam.h"
#include "graphics/materials/FloatParam.h"
#include "graphics/materials/MorphFloatParam.h"
#include "graphics/materials/TextureParam.h"
#include "brask/io/PersistableFactory.h"
#include "platform/graphics/EffectState.h"
#include "support/Documents.h"
#include "support/Persistence.h"
#include "support/ImageFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(EffectParamKeys, EachKindWritesItsKeysAndReadsThemBack)
{
    FloatParam f("scale", 2.5f);
    auto f2 = test::roundTrip(f);
    ASSERT_TRUE(f2);
    EXPECT_EQ(f2->name, "scale");
    EXPECT_EQ(f2->value, 2.5f);

    ColorParam c("color", {0.25f, 0.5f, 0.75f, 1.0f});
    auto c2 = test::roundTrip(c);
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->name, "color");
    EXPECT_EQ(c2->color, Vector4(0.25f, 0.5f, 0.75f, 1.0f));

    TextureParam t("tex0", "rock.png");
    auto t2 = test::roundTrip(t);
    ASSERT_TRUE(t2);
    EXPECT_EQ(t2->name, "tex0");
    EXPECT_EQ(t2->fileName(), "rock.png");

    MorphFloatParam m("xoffset", 0.0f, 2.0f, 0.01f);
    // Moves the value to 10 * 0.01 = 0.1, so that it differs from min when written. The check for
    // 0 below then shows that the running value is not restored.
    m.advance(10.0f);
    auto m2 = test::roundTrip(m);
    ASSERT_TRUE(m2);
    EXPECT_EQ(m2->name, "xoffset");
    EXPECT_EQ(m2->min, 0.0f);
    EXPECT_EQ(m2->max, 2.0f);
    EXPECT_EQ(m2->inc, 0.01f);
    EXPECT_EQ(m2->value, 0.0f) << "a restored one starts at min";
    EXPECT_THAT(test::documentOf(m), HasSubstr("name = \"xoffset\""));
}

// One object text and whether it can be restored. The name also becomes the test's name, so it
// must be unique and made of letters and digits.
struct KeyCase {
    const char* name;
    const char* text;
    bool restores;
};

// The guard's debug output is printed when a case fails, which shows what was reported during the
// restore.
class EffectParamKeyCases : public ::testing::TestWithParam<KeyCase> {
protected:
    test::PlatformGuard guard;
};

TEST_P(EffectParamKeyCases, UnknownKeysAndUnreadableValues)
{
    const auto& c = GetParam();
    // A failed restore gives a null object, not a partly filled one.
    EXPECT_EQ(test::objectFromText<EffectParam>(c.text) != nullptr, c.restores) << guard.debugOutput().text();
}

// The kinds differ on unknown keys: ColorParam skips them, while the other three fail. A value of
// the wrong type fails for all four.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectParamKeyCases,
    ::testing::Values(
        KeyCase{"ColorSkipsAnUnknownKey", "object ColorParam { name = \"c\"; extra = 1; color = vec4(1, 0, 0, 1); }", true},
        KeyCase{"FloatFailsOnAnUnknownKey", "object FloatParam { name = \"f\"; extra = 1; }", false},
        KeyCase{"TextureFailsOnAnUnknownKey", "object TextureParam { name = \"t\"; extra = 1; }", false},
        KeyCase{"MorphFailsOnAnUnknownKey", "object MorphFloatParam { name = \"m\"; extra = 1; }", false},
        KeyCase{"ColorFailsOnAnUnreadableColor", "object ColorParam { name = \"c\"; color = \"red\"; }", false},
        // These answered true whatever the reader reported, leaving the field unset.
        KeyCase{"FloatFailsOnAnUnreadableValue", "object FloatParam { name = \"f\"; value = \"big\"; }", false},
        KeyCase{"TextureFailsOnAnUnreadableName", "object TextureParam { textureName = vec2(1, 2); }", false},
        KeyCase{"MorphFailsOnAnUnreadableNumber", "object MorphFloatParam { name = \"m\"; max = \"two\"; }", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EffectParamKeys, AbsentNumbersAreZero)
{
    test::PlatformGuard guard;
    auto f = test::objectFromText<FloatParam>("object FloatParam { name = \"f\"; }");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->value, 0.0f);
    auto c = test::objectFromText<ColorParam>("object ColorParam { name = \"c\"; }");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->color, Vector4(0, 0, 0, 0));
    // With only inc given, min and max are both 0 and the value starts at that min.
    auto m = test::objectFromText<MorphFloatParam>("object MorphFloatParam { inc = 3; }");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->min, 0.0f);
    EXPECT_EQ(m->max, 0.0f);
    EXPECT_EQ(m->value, 0.0f);
}

TEST(EffectParamKeys, ACloneKeepsTheValuesOfItsSource)
{
    ColorParam c("color", {0.1f, 0.2f, 0.3f, 0.4f});
    auto copy = std::dynamic_pointer_cast<ColorParam>(c.cloneParam());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "color");
    EXPECT_EQ(copy->color, c.color);
    MorphFloatParam m("m", 0.0f, 2.0f, 1.0f);
    m.advance(1.5f);
    auto morph = std::dynamic_pointer_cast<MorphFloatParam>(m.cloneParam());
    // A clone differs here from a round trip, after which the value is back at min.
    EXPECT_EQ(morph->value, 1.5f) << "the running value is copied";
}

// Each call adds inc times the elapsed time, then subtracts the range max - min at most once if
// the value has passed max. Here 0 + 1.5 stays, and 1.5 + 1.5 = 3 passes 2 and becomes 1.
TEST(MorphFloatParamTest, AdvanceWrapsOncePerCallOnPassingMax)
{
    MorphFloatParam m("m", 0.0f, 2.0f, 1.0f);
    m.advance(1.5f);
    EXPECT_EQ(m.value, 1.5f);
    m.advance(1.5f);
    EXPECT_EQ(m.value, 1.0f);

    MorphFloatParam big("big", 0.0f, 2.0f, 1.0f);
    big.advance(5.0f);
    EXPECT_EQ(big.value, 3.0f) << "wrapped once, still above max";
    // Adding nothing still runs the check against max, so the 3 left from the last call wraps to
    // 1.
    big.advance(0.0f);
    EXPECT_EQ(big.value, 1.0f);

    // 100 steps of -0.1 reach -10, far below min. Only max is checked, so a negative inc runs on
    // without limit.
    MorphFloatParam down("down", 0.0f, 2.0f, -0.1f);
    for (int i = 0; i < 100; ++i)
        down.advance(1.0f);
    EXPECT_NEAR(down.value, -10.0f, 1e-4f) << "no wrap at the lower end";
}

TEST(MorphFloatParamTest, TheWaterOffsetReadsAHalfAfter250SecondsAtSixtyFramesASecond)
{
    // After 250 seconds the sum is 250 * 0.01 = 2.5, which has wrapped once by 2 to give 0.5. The
    // tolerance allows for rounding over 15000 small additions.
    MorphFloatParam xoffset("xoffset", 0.0f, 2.0f, 0.01f);
    for (int frame = 0; frame < 250 * 60; ++frame)
        xoffset.advance(1.0f / 60.0f);
    EXPECT_NEAR(xoffset.value, 0.5f, 1e-3f);
}

// Compiles an effect with a float, a colour and a texture parameter directly on the device,
// without an Effect object, so that each parameter's apply can be tested alone.
class EffectParamApplyTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first: it starts the device on which the effect is created.
        EffectFixture::SetUp();
        writeEffect("params", test::effectText("float scale;\nfloat4 color;\ntexture tex0 point clamp;"));
        ASSERT_EQ(gfx.device().createEffect("params", test::effectText("float scale;\nfloat4 color;\ntexture tex0 point clamp;"),
                                            nullptr, effect, errors),
                  platform::GraphicsResult::Ok)
            << errors;
        platform::EffectHandle technique;
        // An empty handle starts the search at the first technique.
        effect->findNextValidTechnique({}, technique);
        effect->setTechnique(technique);
    }

    // The texture the effect holds in "tex0".
    std::shared_ptr<platform::DeviceTexture> tex0()
    {
        // A handle's value is one more than the parameter's index, hence the subtraction.
        return dynamic_cast<platform::EffectState&>(*effect).texture(effect->parameterByName("tex0").value - 1);
    }
    void writeTexture(const std::string& name, uint32_t colour)
    {
        // Four equal pixels, a 2 by 2 bitmap in one colour.
        data.write("textures/" + name, test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, colour)));
    }

    std::shared_ptr<platform::DeviceEffect> effect;
    std::string errors;
};

TEST_F(EffectParamApplyTest, EachKindSetsItsValueAndAnswersFalseForAParameterTheEffectLacks)
{
    auto values = [&](const char* name) {
        auto& s = dynamic_cast<platform::EffectState&>(*effect);
        return s.values(effect->parameterByName(name).value - 1);
    };
    FloatParam scale("scale", 3.0f);
    EXPECT_TRUE(scale.apply(*effect));
    EXPECT_THAT(values("scale"), ElementsAre(3.0f));
    ColorParam color("color", {1.0f, 0.5f, 0.25f, 1.0f});
    EXPECT_TRUE(color.apply(*effect));
    EXPECT_THAT(values("color"), ElementsAre(1.0f, 0.5f, 0.25f, 1.0f));
    MorphFloatParam morph("scale", 1.0f, 2.0f, 0.5f);
    // 1 + 0.5 * 1 = 1.5, which replaces the 3 that FloatParam set on the same parameter.
    morph.advance(1.0f);
    EXPECT_TRUE(morph.apply(*effect));
    EXPECT_THAT(values("scale"), ElementsAre(1.5f));

    EXPECT_FALSE(FloatParam("absent", 1.0f).apply(*effect));
    EXPECT_FALSE(ColorParam("absent", {}).apply(*effect));
    EXPECT_FALSE(MorphFloatParam("absent", 0, 1, 1).apply(*effect));
    // Neither rock.bmp nor notfound.bmp was written for this test, and a missing notfound.bmp ends
    // the process. The lookup of the parameter must therefore come before the texture is loaded.
    EXPECT_FALSE(TextureParam("absent", "rock.bmp").apply(*effect));
}

TEST_F(EffectParamApplyTest, AMissingTextureIsTracedAndReplacedByNotfound)
{
    writeTexture("notfound.bmp", 0xffff00ff);
    writeTexture("rock.bmp", 0xff808080);
    TextureParam rock("tex0", "rock.bmp");
    // A new texture parameter needs applying. A successful apply clears that need, and
    // refreshTextures brings it back.
    EXPECT_TRUE(rock.needsReapply());
    EXPECT_TRUE(rock.apply(*effect));
    EXPECT_FALSE(rock.needsReapply());
    std::shared_ptr<Texture> expected;
    ASSERT_TRUE(TextureLibrary::instance()->getTexture("rock.bmp", expected, TextureLibrary::Use::Scene));
    // The library hands out the texture it already holds, so comparing the platform textures shows
    // which file the effect was given.
    EXPECT_EQ(tex0(), expected->texture());

    TextureParam missing("tex0", "lost.bmp");
    // Falling back counts as success: apply answers true although lost.bmp was not found.
    EXPECT_TRUE(missing.apply(*effect));
    ASSERT_TRUE(TextureLibrary::instance()->getTexture("notfound.bmp", expected, TextureLibrary::Use::Scene));
    EXPECT_EQ(tex0(), expected->texture());
    EXPECT_THAT(trace(), HasSubstr("unable to load texture lost.bmp - attempting to load notfound.bmp"));

    // Refreshing drops the texture; the next apply loads it again, with one more line.
    missing.refreshTextures();
    EXPECT_TRUE(missing.needsReapply());
    EXPECT_TRUE(missing.apply(*effect));
    EXPECT_FALSE(missing.needsReapply());
    const std::string log = trace();
    const std::string line = "unable to load texture lost.bmp";
    // The first and last match differ only if the line occurs more than once.
    EXPECT_NE(log.find(line), log.rfind(line)) << "one line per load";
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(EffectParamApplyTest, WithoutNotfoundAMissingTextureEndsTheProcess)
{
    // In this style the child process runs the test again from its start, set-up included, so it
    // has its own device and data folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            traceToStderr();
            TextureParam missing("tex0", "lost.bmp");
            missing.apply(*effect);
        },
        ::testing::ExitedWithCode(1), "FATAL ERROR: file [^\n]*TextureParam.cpp line [0-9]+\nunable to load texture lost.bmp");
}

TEST_F(EffectParamApplyTest, TextureParamsAreUsersOfTheirLooseFilesForTheirLifetime)
{
    writeTexture("shared.bmp", 0xff00ff00);
    // Reads a copy of the current user list from the shared tracker. A file that is not tracked
    // counts as having no users.
    auto users = [] {
        const auto& files = TextureTracker::instance()->files();
        auto found = files.find("shared.bmp");
        return found == files.end() ? std::vector<TextureResource*>{} : found->second.users;
    };
    const auto before = users();
    {
        TextureParam a("tex0", "shared.bmp");
        auto b = std::dynamic_pointer_cast<TextureParam>(a.cloneParam());
        auto c = test::objectFromText<TextureParam>("object TextureParam { name = \"tex0\"; textureName = \"shared.bmp\"; }");
        ASSERT_TRUE(c);
        // Construction, cloning and restoring each register a user of their own, which makes
        // three. Destroying the clone removes only its entry, and the restored one, registered
        // last, stays at the back.
        EXPECT_EQ(users().size(), before.size() + 3);
        b.reset();
        EXPECT_EQ(users().size(), before.size() + 2);
        EXPECT_EQ(users().back(), c.get());
    }
    // The tracker holds plain pointers, so each parameter must take itself out when destroyed or
    // the list would keep a dangling entry.
    EXPECT_EQ(users(), before);
}

} // namespace
} // namespace vx
