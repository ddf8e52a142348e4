/*
 * Drives a Material through its life: parameters are set or restored from text, attach() loads the
 * named effect and applies them, and later changes go straight to that effect. paramsDirty marks
 * the time before a successful attach, when values are merely stored. The tests look at the
 * effect's stored values, at the user lists of the shared TextureTracker and at the trace text.
 * Loss and reset of the device reach the material through VolatileManager.
 */
#include "EffectFixture.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/TextureTracker.h"
#include "graphics/VolatileManager.h"
#include "graphics/materials/ColorParam.h"
#include "graphics/materials/FloatParam.h"
#include "graphics/materials/Material.h"
#include "graphics/materials/MorphFloatParam.h"
#include "graphics/materials/TextureParam.h"
#include "platform/graphics/EffectState.h"
#include "support/Documents.h"
#include "support/ImageFiles.h"
#include "support/Persistence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds a ready effect, three small textures and ways to look inside a material to the effect
// fixture.
class MaterialTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        // Tests count on these four names. "absent" and "nothere" are left out on purpose, to
        // stand for parameters the effect lacks.
        writeEffect("mat", test::effectText("float scale;\nfloat4 color;\ntexture tex0 point clamp;\nfloat xoffset;"));
        for (const char* name : {"notfound.bmp", "a.bmp", "b.bmp"})
            data.write(std::string("textures/") + name,
                       test::encodeImage(test::ImageFormat::Bmp, 2, 2, std::vector<uint32_t>(4, 0xff406080)));
    }

    // Gives null when the restore reports failure, even if an object had been made by then, so
    // tests can treat the pointer as the result.
    std::shared_ptr<Material> read(const std::string& text)
    {
        std::shared_ptr<Material> m;
        if (!PersistableFactory::instance()->readObject(*test::readerOver(text), m))
            return nullptr;
        return m;
    }
    // Whether the user is registered under the loose texture.
    static int registrations(const std::string& texture, const TextureResource* user)
    {
        const auto& files = TextureTracker::instance()->files();
        auto found = files.find(texture);
        // Counts rather than looks up, so a double registration would show as 2. A texture without
        // an entry counts as 0.
        return found == files.end() ? 0 : static_cast<int>(std::count(found->second.users.begin(), found->second.users.end(), user));
    }
    // Needs an attached material, as the effect is dereferenced, and a name the effect declares:
    // the handle's value is one above the index that values() takes.
    std::vector<float> value(Material& m, const char* name)
    {
        auto& s = dynamic_cast<platform::EffectState&>(*m.d3dEffect());
        return s.values(m.d3dEffect()->parameterByName(name).value - 1);
    }
};

TEST_F(MaterialTest, WritesAndReadsItsNameAndBothLists)
{
    Material m;
    m.effectName = "mat";
    m.setParam(std::make_shared<FloatParam>("scale", 2.0f));
    m.setParam(std::make_shared<ColorParam>("color", Vector4(1, 0, 0, 1)));
    m.setParam(std::make_shared<TextureParam>("tex0", "a.bmp"));
    m.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.0f, 2.0f, 0.01f));
    // The material is written to a document and read back, so both directions must agree on the
    // keys and on the order within each list.
    auto reader = test::readerOf(test::documentOf(m));
    std::shared_ptr<Material> back;
    ASSERT_TRUE(reader && PersistableFactory::instance()->readObject(*reader, back)) << trace();
    EXPECT_EQ(back->effectName, "mat");
    ASSERT_EQ(back->effectParams.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<FloatParam>(back->effectParams[0])->value, 2.0f);
    EXPECT_EQ(std::dynamic_pointer_cast<ColorParam>(back->effectParams[1])->color, Vector4(1, 0, 0, 1));
    EXPECT_EQ(std::dynamic_pointer_cast<TextureParam>(back->effectParams[2])->fileName(), "a.bmp");
    ASSERT_EQ(back->morphParams.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<MorphFloatParam>(back->morphParams[0])->max, 2.0f);
    // A restored material has no effect yet, so its values still wait for attach().
    EXPECT_TRUE(back->paramsDirty);
    EXPECT_EQ(registrations("a.bmp", back.get()), 1) << "registered under its textures after the restore";
}

TEST_F(MaterialTest, RestoringTheListsTwiceKeepsTheSecond)
{
    auto m = read("object Material { effectParams = array { parameter = object FloatParam { name = \"a\"; } } "
                  "effectParams = array { parameter = object FloatParam { name = \"b\"; } "
                  "parameter = object FloatParam { name = \"c\"; } } }");
    ASSERT_TRUE(m) << trace();
    // The second array replaces the first instead of adding to it, which would give three entries.
    ASSERT_EQ(m->effectParams.size(), 2u);
    EXPECT_EQ(m->effectParams[0]->name, "b");
    EXPECT_EQ(m->effectParams[1]->name, "c");
}

TEST_F(MaterialTest, AnElementThatCannotBeMadeCutsTheListAndTheRestoreGoesOn)
{
    auto m = read("object Material { effectParams = array { parameter = object FloatParam { name = \"a\"; } "
                  "parameter = object NoSuchParam { name = \"b\"; } "
                  "parameter = object FloatParam { name = \"c\"; } } "
                  "morphParams = array { parameter = object FloatParam { name = \"notMorphing\"; } } "
                  "effectName = \"mat\"; }");
    ASSERT_TRUE(m) << trace();
    // The unknown class ends the list where it stands: "a" before it is kept and "c" after it is
    // dropped, though the reader still moves past the whole array.
    ASSERT_EQ(m->effectParams.size(), 1u);
    EXPECT_EQ(m->effectParams[0]->name, "a");
    // FloatParam can be made, but it is no morphing parameter and so does not enter this list.
    EXPECT_TRUE(m->morphParams.empty());
    EXPECT_EQ(m->effectName, "mat") << "the keys after the lists are read where they stand";
    EXPECT_THAT(trace(), HasSubstr("unable to create object for restore"));
}

// Unlike an element of unknown class, these faults fail the whole restore: a number in place of an
// array, a key other than parameter, and an element whose own restore fails.
TEST_F(MaterialTest, MalformedListsFailTheRestore)
{
    EXPECT_FALSE(read("object Material { effectParams = 3; }"));
    EXPECT_THAT(trace(), HasSubstr("error reading array start"));
    EXPECT_FALSE(read("object Material { effectParams = array { other = object FloatParam { name = \"a\"; } } }"));
    EXPECT_FALSE(read("object Material { effectParams = array { parameter = object FloatParam { bad = 1; } } }"));
}

TEST_F(MaterialTest, SetParamKeepsAClonePerNameAndMovesTheTextureRegistration)
{
    Material m;
    auto scale = std::make_shared<FloatParam>("scale", 1.0f);
    m.setParam(scale);
    // Changed after the call, so a material that kept the caller's pointer would show 5 below.
    scale->value = 5.0f;
    m.setParam(std::make_shared<TextureParam>("tex0", "a.bmp"));
    EXPECT_EQ(registrations("a.bmp", &m), 1);
    // The same name again replaces the entry in its place, so the list stays at two and the
    // material must leave the users of a.bmp before it joins those of b.bmp.
    m.setParam(std::make_shared<TextureParam>("tex0", "b.bmp"));
    EXPECT_EQ(registrations("a.bmp", &m), 0);
    EXPECT_EQ(registrations("b.bmp", &m), 1);
    ASSERT_EQ(m.effectParams.size(), 2u);
    EXPECT_NE(m.effectParams[0], scale) << "a clone is kept";
    EXPECT_EQ(std::dynamic_pointer_cast<FloatParam>(m.effectParams[0])->value, 1.0f) << "the caller's object is its own";
    EXPECT_EQ(std::dynamic_pointer_cast<TextureParam>(m.effectParams[1])->fileName(), "b.bmp");

    auto morph = std::make_shared<MorphFloatParam>("xoffset", 0.0f, 2.0f, 1.0f);
    m.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.0f, 1.0f, 1.0f));
    // A second morphing parameter of the same name takes the first one's place; here the pointer
    // itself is stored, not a clone.
    m.addMorphParam(morph);
    ASSERT_EQ(m.morphParams.size(), 1u);
    EXPECT_EQ(m.morphParams[0], morph) << "morphing parameters are shared";
}

TEST_F(MaterialTest, ACloneHasItsOwnCopyOfEveryParameter)
{
    Material m;
    m.effectName = "mat";
    m.setParam(std::make_shared<ColorParam>("color", Vector4(0, 1, 0, 1)));
    m.setParam(std::make_shared<TextureParam>("tex0", "a.bmp"));
    m.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.0f, 2.0f, 1.0f));
    // Attached first, so that the checks below prove the copy takes over neither the effect nor
    // the cleared dirty flag.
    ASSERT_TRUE(m.attach());
    // clone() hands over ownership through a base pointer; release() passes it to the shared
    // pointer, which then deletes the copy.
    auto copy = std::shared_ptr<Material>(static_cast<Material*>(m.clone().release()));
    EXPECT_EQ(copy->effectName, "mat");
    ASSERT_EQ(copy->effectParams.size(), 2u);
    ASSERT_EQ(copy->morphParams.size(), 1u);
    EXPECT_NE(copy->effectParams[0], m.effectParams[0]);
    EXPECT_NE(copy->morphParams[0], m.morphParams[0]);
    EXPECT_EQ(std::dynamic_pointer_cast<ColorParam>(copy->effectParams[0])->color, Vector4(0, 1, 0, 1));
    EXPECT_TRUE(copy->paramsDirty);
    EXPECT_EQ(copy->d3dEffect(), nullptr);
    // The tracker lists users by address, so the copy needs an entry of its own beside the
    // original's.
    EXPECT_EQ(registrations("a.bmp", copy.get()), 1);
}

TEST_F(MaterialTest, AttachAppliesEveryParameterAndLaterOnesAtOnce)
{
    Material m;
    m.effectName = "mat";
    m.setParam(std::make_shared<FloatParam>("scale", 2.0f));
    // The effect has no such parameter. That is traced during attach(), which still succeeds and
    // applies the others.
    m.setParam(std::make_shared<FloatParam>("absent", 1.0f));
    m.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.5f, 2.0f, 1.0f));
    EXPECT_EQ(m.d3dEffect(), nullptr) << "setParam only stores while dirty";
    ASSERT_TRUE(m.attach());
    EXPECT_FALSE(m.paramsDirty);
    EXPECT_THAT(value(m, "scale"), ElementsAre(2.0f));
    EXPECT_THAT(value(m, "xoffset"), ElementsAre(0.5f));
    EXPECT_THAT(trace(), HasSubstr("unable to set param absent"));

    // The material is no longer dirty, so this value reaches the effect without another attach().
    m.setParam(std::make_shared<ColorParam>("color", Vector4(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_THAT(value(m, "color"), ElementsAre(0.5f, 0.5f, 0.5f, 1.0f));
    // Advancing by 1.0 moves the value from 0.5 to 1.5, still below its maximum of 2.0, and writes
    // it to the effect as well.
    m.advance(1.0f);
    EXPECT_THAT(value(m, "xoffset"), ElementsAre(1.5f));

    Material missing;
    missing.effectName = "absent";
    EXPECT_FALSE(missing.attach());
    // A failed attach() leaves the flag set, so the stored values still count as not applied.
    EXPECT_TRUE(missing.paramsDirty);
}

TEST_F(MaterialTest, AParameterTheEffectLacksIsReportedOnRefreshAndAfterAReset)
{
    Material m;
    m.effectName = "mat";
    m.setParam(std::make_shared<TextureParam>("tex0", "a.bmp"));
    m.setParam(std::make_shared<TextureParam>("nothere", "b.bmp"));
    ASSERT_TRUE(m.attach());
    // Counts the reports in the whole trace, which keeps growing, so each step below is expected
    // to add exactly one. Searching on from at + 1 keeps a match from being found twice.
    auto count = [&] {
        const std::string log = trace();
        size_t n = 0;
        for (size_t at = log.find("unable to set param nothere"); at != std::string::npos;
             at = log.find("unable to set param nothere", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(), 1u);
    m.refreshTextures();
    EXPECT_EQ(count(), 2u);
    // The test does not call the material here; the manager passes the loss on to it, and the
    // reset both revives the effect and applies the parameters again, hence the third report.
    VolatileManager::instance()->deviceLost();
    EXPECT_TRUE(dynamic_cast<platform::EffectState&>(*m.d3dEffect()).isLost());
    VolatileManager::instance()->deviceReset();
    EXPECT_FALSE(dynamic_cast<platform::EffectState&>(*m.d3dEffect()).isLost());
    EXPECT_EQ(count(), 3u);
    EXPECT_THAT(trace(), Not(HasSubstr("unable to set param tex0")));

    // A dropped texture is taken again on refresh.
    auto& texture = dynamic_cast<TextureParam&>(*m.effectParams[0]);
    // Called on the parameter itself, this drops the texture and marks it for reapplying; the
    // material's own refresh then applies it and clears the mark.
    texture.refreshTextures();
    EXPECT_TRUE(texture.needsReapply());
    m.refreshTextures();
    EXPECT_FALSE(texture.needsReapply());
}

TEST_F(MaterialTest, NothingHappensWithoutAnEffect)
{
    Material m;
    m.effectName = "mat";
    m.setParam(std::make_shared<TextureParam>("nothere", "b.bmp"));
    m.addMorphParam(std::make_shared<MorphFloatParam>("xoffset", 0.0f, 2.0f, 1.0f));
    // With no effect there is nothing to apply to, so even "nothere" goes unreported through
    // refresh, loss and reset.
    m.refreshTextures();
    VolatileManager::instance()->deviceLost();
    VolatileManager::instance()->deviceReset();
    m.advance(0.5f);
    EXPECT_EQ(m.d3dEffect(), nullptr);
    EXPECT_TRUE(m.paramsDirty);
    EXPECT_EQ(trace(), "");
    // The morphing value moves on from 0 to 0.5 even so, because advance() changes the parameter
    // whether or not an effect can receive it.
    EXPECT_EQ(std::dynamic_pointer_cast<MorphFloatParam>(m.morphParams[0])->value, 0.5f);
}

} // namespace
} // namespace vx
