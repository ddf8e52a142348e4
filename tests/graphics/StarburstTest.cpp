/*
 * Fires bursts from named settings and checks how they start, fly and end. The fixture starts a
 * headless test device, seeds the random generator and loads two particle systems; a test then
 * puts a Starburst into the point manager's dictionary, calls fire, steps time with update and
 * looks at the active list. A burst borrows emitters from the game's one particle manager, so its
 * emitters and the slots counted there must agree. The last tests read the settings from a
 * configuration file instead.
 */
#include "ParticleSamples.h"
#include "graphics/EmitterPointManager.h"
#include "graphics/GraphicsRandom.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleManager.h"
#include "graphics/SpriteBatch.h"
#include "GraphicsTestDevice.h"
#include "support/DataFolder.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace vx;
using namespace vx::test;

namespace {

// The game's particle manager on a file with the systems "spark" and "smoke", a seeded
// generator and an empty emitter point manager of the test's own.
class StarburstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        // The fixed seed makes the drawn directions the same in each run, which the exact lowest
        // and highest angles of the fan test need.
        GraphicsRandom::instance()->seed(7);
        const std::string path = (data.path() / "particle.dat").string();
        const auto bytes = ParticleFileWriter::write({sampleSystem("spark"), sampleSystem("smoke")});
        ASSERT_TRUE(ParticleFileWriter::save(path, bytes));
        particles = ParticleManager::instance();
        particles->init(path);
    }
    // The game's manager keeps no systems of this folder, and its batch lets go of the device.
    void TearDown() override
    {
        particles->init("");
        SpriteBatch::instance()->shutdown();
    }

    // Mass 1 and drag 0 leave gravity as the one force on the burst, and the duration of 1 second
    // is what the update steps in the tests add up to.
    Starburst burst(int count, float maxAngle, std::vector<std::string> systems = {})
    {
        Starburst b;
        b.count = count;
        b.maxAngle = maxAngle;
        b.speed = 10.0f;
        b.duration = 1.0f;
        b.mass = 1.0f;
        b.drag = 0.0f;
        b.systems = std::move(systems);
        return b;
    }
    // Counts over the manager's whole pool, so emitters spawned by a test itself are included
    // beside those of bursts.
    int activeEmitters() const
    {
        int n = 0;
        for (const auto& e : particles->emitters())
            n += e.active ? 1 : 0;
        return n;
    }

    GraphicsTestDevice gfx;
    DataFolder data;
    ParticleManager* particles = nullptr;
    EmitterPointManager points;
};

} // namespace

TEST_F(StarburstTest, AnUnknownNameOrCountZeroLaunchesNothing)
{
    points.starbursts["none"] = burst(0, 0.5f, {"spark"});
    points.fire("missing", {});
    points.fire("none", {});
    // Whether or not the lookup tells capitals apart, nothing may start here: the entry it could
    // find has count zero.
    points.fire("NONE", {});
    EXPECT_TRUE(points.active.empty());
    EXPECT_EQ(activeEmitters(), 0);
    EXPECT_EQ(gfx.assertions(), 0u);
}

TEST_F(StarburstTest, DirectionsStayWithinMaxAngleOfStraightUp)
{
    // 400 draws are enough to hit nearly every angle step between 0 and 0.5.
    points.starbursts["fan"] = burst(400, 0.5f);
    points.fire("fan", {1.0f, 2.0f, 3.0f});
    ASSERT_EQ(points.active.size(), 400u);
    std::set<int> polarSteps;
    for (const auto& p : points.active) {
        EXPECT_NEAR(p.velocity.length(), 10.0f, 1e-3f);
        // Rounding can push the quotient just past 1, where acos gives NaN; the clamp keeps it in
        // range.
        const float polar = std::acos(std::clamp(p.velocity.y / 10.0f, -1.0f, 1.0f));
        // Angles are gathered as whole hundredths of a radian, so 0.234 counts as step 23.
        polarSteps.insert(static_cast<int>(std::lround(polar * 100.0f)));
        EXPECT_EQ(p.position, (Vector3{1.0f, 2.0f, 3.0f}));
    }
    EXPECT_EQ(*polarSteps.begin(), 0);
    // The limit of 0.5 is 50 steps, numbered 0 to 49, so the largest angle stays one step below
    // the limit.
    EXPECT_EQ(*polarSteps.rbegin(), 49);
    // The lowest and highest step alone would also pass with two directions; this asks for a real
    // spread over the 50 possible steps.
    EXPECT_GT(polarSteps.size(), 40u);

    // Below one step of 0.01 every burst goes straight up.
    points.active.clear();
    points.starbursts["up"] = burst(20, 0.005f);
    points.fire("up", {});
    for (const auto& p : points.active)
        EXPECT_TRUE(near(p.velocity, {0.0f, 10.0f, 0.0f}, 1e-5f));
}

TEST_F(StarburstTest, HeavierBurstsFallFaster)
{
    // Mass scales the pull itself here, unlike free fall in nature: after one second the speed is
    // 9.8 down for mass 1 and 19.6 for mass 2.
    for (float mass : {1.0f, 2.0f}) {
        StarburstInstance p;
        // The numbers after position and velocity are mass and drag; zero drag keeps the fall free
        // of any braking.
        p.start({}, {}, mass, 0.0f, 10.0f, {});
        for (int i = 0; i < 10; ++i)
            p.advance(0.1f);
        EXPECT_NEAR(p.velocity.y, -9.8f * mass, 1e-3f) << mass;
        // Semi-implicit steps: the sum of 0.98 m/s x (1..10) x 0.1 s.
        EXPECT_NEAR(p.position.y, -0.98f * mass * 5.5f, 1e-3f) << mass;
        // The transform has to follow the position in advance, since the emitters take their place
        // from the flight.
        EXPECT_EQ(p.transform.translation(), p.position);
    }
}

TEST_F(StarburstTest, DragSlowsTheFlight)
{
    StarburstInstance p;
    // Mass 0 switches gravity off, so the change in speed comes from drag alone.
    p.start({}, {10.0f, 0.0f, 0.0f}, 0.0f, 0.1f, 10.0f, {});
    p.advance(0.1f);
    // 0.5 x 0.1 x 100 against the motion, for 0.1 s.
    EXPECT_NEAR(p.velocity.x, 9.5f, 1e-4f);
}

TEST_F(StarburstTest, ABurstEndsWhenItsDurationHasPassedAndFreesItsEmitters)
{
    // The unknown name in the middle is skipped without stopping the list: "smoke" after it still
    // gets its emitter, which makes two.
    points.starbursts["one"] = burst(1, 0.5f, {"spark", "unknown", "smoke"});
    points.starbursts["zero"] = burst(1, 0.5f, {"spark"});
    points.starbursts["zero"].duration = 0.0f;
    points.fire("one", {});
    ASSERT_EQ(points.active.size(), 1u);
    EXPECT_EQ(points.active[0].emitters.size(), 2u);
    EXPECT_EQ(activeEmitters(), 2);
    // The emitters ride along.
    points.update(0.25f);
    // update copies the new position of the burst to its emitter in the same step, so the two
    // never lag by a frame.
    EXPECT_EQ(points.active[0].emitters[0].emitter->transform.translation(), points.active[0].position);
    // Quarters add up exactly in binary. The burst is still there at 0.75 and ends at 1.0, when
    // the time reaches the duration without having to exceed it.
    points.update(0.25f);
    points.update(0.25f);
    ASSERT_EQ(points.active.size(), 1u);
    points.update(0.25f);
    EXPECT_TRUE(points.active.empty());
    EXPECT_EQ(activeEmitters(), 0);

    // A duration of zero still launches the burst with its emitter; it is the first update that
    // ends it.
    points.fire("zero", {});
    EXPECT_EQ(activeEmitters(), 1);
    points.update(0.01f);
    EXPECT_TRUE(points.active.empty());
    EXPECT_EQ(activeEmitters(), 0);
}

TEST_F(StarburstTest, WithoutSystemsBurstsStillFlyAndEnd)
{
    points.starbursts["bare"] = burst(3, 0.3f);
    points.fire("bare", {});
    ASSERT_EQ(points.active.size(), 3u);
    // Even the most tilted burst is above its start here: it rises with at least 10 x cos(0.3) =
    // 9.55, loses 4.9 in the half second and so has climbed about 2.3.
    points.update(0.5f);
    for (const auto& p : points.active) {
        EXPECT_GT(p.position.y, 0.0f);
        EXPECT_TRUE(p.emitters.empty());
    }
    points.update(0.5f);
    EXPECT_TRUE(points.active.empty());
}

TEST_F(StarburstTest, AnEmitterFreedElsewhereIsDroppedAndItsReusedSlotLeftAlone)
{
    points.starbursts["one"] = burst(1, 0.5f, {"spark"});
    points.fire("one", {});
    // Kept to show later that the pool hands out the same slot again.
    ParticleEmitter* slot = points.active[0].emitters[0].emitter;
    particles->freeEmitter(slot);
    // Someone else's emitter now lives in the same slot.
    ParticleEmitter* other = particles->spawnEmitter(particles->findSystem("smoke"));
    // The case depends on this: with equal addresses the pointer alone cannot tell the burst's old
    // emitter from the new one.
    ASSERT_EQ(other, slot);
    other->transform.setTranslation({5.0f, 5.0f, 5.0f});
    points.update(0.1f);
    EXPECT_TRUE(points.active[0].emitters.empty());
    EXPECT_EQ(other->transform.translation(), (Vector3{5.0f, 5.0f, 5.0f}));
    // Now 1.1 seconds have passed and the burst ends. Its clean-up must not free the slot, which
    // belongs to someone else.
    points.update(1.0f);
    EXPECT_TRUE(other->active);
}

TEST_F(StarburstTest, AFullEmitterPoolGivesNoEmitter)
{
    // Takes every slot, so the spawn for the burst has none left.
    for (int i = 0; i < ParticleManager::maxEmitters; ++i)
        particles->spawnEmitter(particles->findSystem("smoke"));
    points.starbursts["one"] = burst(1, 0.5f, {"spark"});
    points.fire("one", {});
    // The burst flies all the same; only its emitter is missing.
    ASSERT_EQ(points.active.size(), 1u);
    EXPECT_TRUE(points.active[0].emitters.empty());
}

TEST_F(StarburstTest, TheConfigurationReadsWithItsDictionaryErrors)
{
    data.write("config/emitterPointManager.bp2",
               "A0\nobject EmitterPointManager\n{\n\tstarbursts = _dictionary\n\t{\n"
               "\t\t\"fireworks\" = object Starburst\n\t\t{\n\t\t\tcount = 12;\n\t\t\tmaxAngle = 0.6;\n"
               "\t\t\tspeed = 40.0;\n\t\t\tduration = 1.5;\n\t\t\tmass = 2.0;\n\t\t\tdrag = 0.01;\n"
               "\t\t\tsystems = array\n\t\t\t{\n\t\t\t\t\"spark\";\n\t\t\t\t\"smoke\";\n\t\t\t}\n\t\t}\n\t}\n}\n");
    ASSERT_TRUE(points.load()) << gfx.trace();
    ASSERT_EQ(points.starbursts.count("fireworks"), 1u);
    const Starburst& b = points.starbursts["fireworks"];
    // The numbers in the file all differ, so two fields read in the wrong order would show up.
    EXPECT_EQ(b.count, 12);
    EXPECT_FLOAT_EQ(b.maxAngle, 0.6f);
    EXPECT_FLOAT_EQ(b.speed, 40.0f);
    EXPECT_FLOAT_EQ(b.duration, 1.5f);
    EXPECT_FLOAT_EQ(b.mass, 2.0f);
    EXPECT_FLOAT_EQ(b.drag, 0.01f);
    EXPECT_EQ(b.systems, (std::vector<std::string>{"spark", "smoke"}));

    // One broken dictionary entry and the message it must leave in the trace. The first lacks its
    // equals sign, the second has a number where an object belongs.
    struct Case {
        const char* body;
        const char* traced;
    };
    for (const Case& c : {Case{"\t\t\"a\" object Starburst\n\t\t{\n\t\t}\n", "expecting = in dictionary"},
                          Case{"\t\t\"a\" = 5;\n", "error reading dictonary value"}}) {
        // Without clearing, a message of an earlier load could satisfy the search below.
        gfx.guard.debugOutput().clear();
        data.write("config/emitterPointManager.bp2",
                   std::string("A0\nobject EmitterPointManager\n{\n\tstarbursts = _dictionary\n\t{\n") + c.body +
                       "\t}\n}\n");
        // A new manager holds nothing from the good load above. The result of load is left open;
        // the message is what counts.
        EmitterPointManager fresh;
        fresh.load();
        EXPECT_NE(gfx.trace().find(c.traced), std::string::npos) << c.traced << "\n" << gfx.trace();
    }
}

TEST_F(StarburstTest, TheShippedConfigurationReads)
{
    data.copyBundled("config");
    ASSERT_TRUE(points.load()) << gfx.trace();
    EXPECT_FALSE(points.starbursts.empty());
    for (const auto& [name, b] : points.starbursts) {
        // An entry with count zero would launch nothing, and one without systems would fly unseen.
        EXPECT_GT(b.count, 0) << name;
        EXPECT_FALSE(b.systems.empty()) << name;
    }
}
