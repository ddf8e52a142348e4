/*
 * Tests the cache that hands out one material per definition. A request looks its definition up,
 * and on a miss creates the material, tries to load its effect and registers its texture with the
 * tracker. Later requests with an equal definition get the same pointer, which stays owned by the
 * cache. The tests count createEffect calls and tracker entries to show that this work is done
 * once.
 */
#include "EffectFixture.h"
#include "graphics/TextureTracker.h"
#include "graphics/materials/EffectSingleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace vx {
namespace {

// A definition: the effect and texture select the material, the defined name does not.
struct TestDef {
    std::string effect;
    std::string texture;
    std::string definedName;
    // Effect is compared first and texture only on a tie. Two definitions of which neither is less
    // than the other are one key, so a difference in definedName alone does not separate them.
    bool operator<(const TestDef& other) const
    {
        return std::tie(effect, texture) < std::tie(other.effect, other.texture);
    }
};

class TestMat : public Effect {
public:
    explicit TestMat(const TestDef& definition) : definition_(definition) {}
    std::string effectName() const override { return definition_.effect; }
    bool setParameters() override { return true; }
    // Offers a single texture at index 0, or none when the definition has no texture; such a
    // material is not registered with the tracker.
    bool textureName(int index, std::string& name) const override
    {
        if (index != 0 || definition_.texture.empty())
            return false;
        name = definition_.texture;
        return true;
    }

private:
    TestDef definition_;
};

using TestCache = EffectSingleton<TestMat, TestDef>;

class EffectSingletonTest : public test::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        writeEffect("plain", test::effectText("float Alpha;"));
        // This is not image data. The tests only look at who is registered for the file and never
        // draw with it.
        data.write("textures/grass.bmp", "pixels");
    }
    int effectsMade()
    {
        return static_cast<int>(std::count(state().calls.begin(), state().calls.end(), "createEffect plain"));
    }
    // Counts how often this user is listed for grass.bmp, so a double registration would show as
    // 2.
    static int registrations(const TextureResource* user)
    {
        const auto& files = TextureTracker::instance()->files();
        auto found = files.find("grass.bmp");
        return found == files.end() ? 0 : static_cast<int>(std::count(found->second.users.begin(), found->second.users.end(), user));
    }
};

TEST_F(EffectSingletonTest, EqualKeysShareOneMaterialLoadedOnceAndRegisteredOnce)
{
    TestCache cache;
    TestMat* first = cache.getMaterial({"plain", "grass.bmp", "defs/a"});
    TestMat* second = cache.getMaterial({"plain", "grass.bmp", "defs/b"});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first->isLoaded());
    EXPECT_EQ(effectsMade(), 1);
    EXPECT_EQ(registrations(first), 1);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(EffectSingletonTest, ADefinitionChangedAfterARequestMakesASecondMaterial)
{
    TestCache cache;
    TestDef definition{"plain", "", "defs/a"};
    TestMat* first = cache.getMaterial(definition);
    // Changes the caller's object after the request. Had the cache kept a reference to it, the
    // first key would have changed as well.
    definition.texture = "grass.bmp";
    TestMat* second = cache.getMaterial(definition);
    EXPECT_NE(first, second);
    EXPECT_EQ(effectsMade(), 2);
    EXPECT_EQ(cache.getMaterial({"plain", "", ""}), first) << "the cache kept a copy of the first key";
    EXPECT_EQ(registrations(first), 0);
    EXPECT_EQ(registrations(second), 1);
}

TEST_F(EffectSingletonTest, AMaterialWithoutItsEffectFileIsKeptUnloaded)
{
    TestCache cache;
    TestMat* material = cache.getMaterial({"absent", "", ""});
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->isLoaded());
    // The failed material keeps its place in the cache: asking again gives the same object, not
    // null and not a new one.
    EXPECT_EQ(cache.getMaterial({"absent", "", ""}), material);
}

TEST_F(EffectSingletonTest, DestroyingACacheLeavesTheTrackerAndTheSingletonIsOnePerKind)
{
    const TextureResource* user = nullptr;
    {
        TestCache cache;
        user = cache.getMaterial({"plain", "grass.bmp", ""});
        EXPECT_EQ(registrations(user), 1);
    }
    // The material is gone by now. The pointer is only compared with the tracker's entries and
    // must not be dereferenced.
    EXPECT_EQ(registrations(user), 0);

    TestMat* shared = TestCache::instance()->getMaterial({"plain", "", ""});
    EXPECT_EQ(TestCache::instance()->getMaterial({"plain", "", "other"}), shared);
}

} // namespace
} // namespace vx
