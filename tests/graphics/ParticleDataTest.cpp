/*
 * Checks particle data at two points: the built file as ParticleManager reads it, and the text
 * form that ParticleDescription turns into ParticleSystemDef records. The first test starts a
 * device, loads the file and resolves the texture names through the shared TextureLibrary. The
 * second reads from string streams, one good text and several faulty ones, and compares values and
 * error messages.
 */
#include "GraphicsTestDevice.h"
#include "ParticleDescription.h"
#include "graphics/ParticleManager.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vx;
using namespace vx::test;

TEST(ParticleData, TheBuiltFileHoldsTheSystemsOfTheGame)
{
    GraphicsTestDevice gfx;
    ASSERT_TRUE(gfx.start());
    ParticleManager manager;
    manager.init(VX_PARTICLE_FILE);
    for (const char* name : {"projectileSmoke", "exhaust", "muzzleFlash", "explosion", "explosionSmoke", "dust", "fire",
                             "sparks"}) {
        const ParticleSystemDef* system = manager.findSystem(name);
        ASSERT_NE(system, nullptr) << name;
        EXPECT_NE(system->material, nullptr) << name;
        // Curve 5 is the particle life and curve 7 the emission rate; with either at zero from the
        // start the system would show nothing.
        EXPECT_GT(system->curve(5, 0.0f), 0.0f) << name << " lives";
        EXPECT_GT(system->curve(7, 0.0f), 0.0f) << name << " emits";
    }
    // Every atlas is ours, in the data folder, 256 texels on a side.
    DataFolder data;
    data.copyBundled("textures");
    for (const auto& system : manager.systems()) {
        std::shared_ptr<Texture> texture;
        EXPECT_TRUE(TextureLibrary::instance()->getTexture(system->textureName, texture, TextureLibrary::Use::Scene)) << system->textureName;
    }
    // The library is a singleton that outlives this test, so its textures are dropped while gfx
    // still exists.
    TextureLibrary::instance()->releaseAll();
}

TEST(ParticleDescription, ReadsSystemsAndNamesItsFaultsByLine)
{
    std::istringstream good("# smoke\nsystem a\n texture t.png\n additive yes\n frames 16\n delay 0.5\n duration 2\n"
                            " curve size eased 0:1 1:3\n curve red linear 0:255\nend\n");
    tools::ParticleDescription description;
    ASSERT_TRUE(description.read(good)) << description.error();
    ASSERT_EQ(description.systems().size(), 1u);
    const ParticleSystemDef& a = description.systems()[0];
    EXPECT_TRUE(a.additive);
    EXPECT_EQ(a.frameCount, 16);
    EXPECT_EQ(a.startDelay, 0.5f);
    EXPECT_EQ(a.duration, 2.0f);
    EXPECT_FALSE(a.curves[13].linear);
    EXPECT_EQ(a.curve(13, 1.0f), 3.0f);
    // A single key holds for the whole curve, so time 0.3 still gives 255.
    EXPECT_EQ(a.curve(17, 0.3f), 255.0f);
    // Curve 15 is not in the text and reads as 0.
    EXPECT_EQ(a.curve(15, 0.3f), 0.0f);

    struct Case {
        const char* text;
        const char* error;
    };
    for (const Case& c : {Case{"system a\n texture t\n frames 3\nend\n", "line 3: frames is 1, 4, 16 or 64"},
                          Case{"system a\n texture t\n curve size linear 1:0 0:1\nend\n",
                               "line 3: key times must increase"},
                          Case{"system a\n texture t\n curve hue linear 0:1\nend\n", "line 3: unknown curve hue"},
                          Case{"system a\nend\n", "line 2: system a has no texture"},
                          Case{"system a\n texture t\n", "line 2: system a has no end"},
                          Case{"texture t\n", "line 1: \"texture\" outside a system"}}) {
        // The same description object is reused, so a read must replace the error left by the one
        // before.
        std::istringstream in(c.text);
        EXPECT_FALSE(description.read(in)) << c.text;
        EXPECT_EQ(description.error(), c.error);
    }
}
