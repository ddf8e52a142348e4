/*
 * Builds particle files in memory, saves them to a temporary data folder and has ParticleManager
 * read them through init, then steps the manager with update and looks at its emitters, its
 * particle pool and the items it draws. Definitions mostly come from sampleSystem and are changed
 * curve by curve; malformed files are put together from single records. Pointers from findSystem
 * belong to the systems loaded last, so tests look them up again after each load. The random
 * generator and currentCamera are shared by the whole process, which is why the fixture sets both
 * before a test.
 */
#include "ParticleSamples.h"
#include "brask/Camera.h"
#include "graphics/GraphicsRandom.h"
#include "graphics/ParticleFileWriter.h"
#include "graphics/ParticleManager.h"
#include "graphics/Renderer.h"
#include "graphics/materials/ParticleAdditiveMat.h"
#include "graphics/materials/ParticleMat.h"
#include "GraphicsTestDevice.h"
#include "support/DataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// A headless device, a data folder holding particle.dat, a seeded generator and a fresh manager.
class ParticleManagerTest : public ::testing::Test {
protected:
    // The fixed seed makes the random spreads repeatable. Without a camera, emission is not
    // reduced by distance unless a test sets one.
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        GraphicsRandom::instance()->seed(42);
        currentCamera.reset();
    }
    void TearDown() override { currentCamera.reset(); }

    std::string filePath() const { return (data.path() / "particle.dat").string(); }
    // Writes the systems and (re)initialises the manager on them.
    void load(const std::vector<ParticleSystemDef>& systems, bool version24 = true)
    {
        loadBytes(ParticleFileWriter::write(systems, version24));
    }
    void loadBytes(const std::vector<uint8_t>& bytes)
    {
        // A failed ASSERT_TRUE leaves only this helper: init is skipped, but the calling test goes
        // on.
        ASSERT_TRUE(ParticleFileWriter::save(filePath(), bytes));
        manager.init(filePath());
    }
    void run(float dt, int updates)
    {
        for (int i = 0; i < updates; ++i)
            manager.update(dt);
    }

    GraphicsTestDevice gfx;
    DataFolder data;
    ParticleManager manager;
};

// Starts a file by hand: the version, then the number of systems the file claims to hold. The
// caller appends the records itself, so the count need not match them.
std::vector<uint8_t> header(uint32_t count)
{
    std::vector<uint8_t> out;
    ParticleFileWriter::appendU32(out, ParticleManager::version24);
    ParticleFileWriter::appendU32(out, count);
    return out;
}

// Where a version-24 system record holds its curve count.
size_t curveCountOffset(const ParticleSystemDef& s)
{
    // The offset counts from the start of the record, not of the file. Each string takes 4 bytes
    // before its characters and 1 after them: the name "broken" adds 4 + 6 + 1 = 11, its texture
    // name "textures/broken.png" 4 + 19 + 1 = 24.
    return 4 + (4 + s.name.size() + 1) + (4 + s.textureName.size() + 1) + (4 + s.extraText.size() + 1) + 4 + 4 + 1 + 4;
}

} // namespace

TEST_F(ParticleManagerTest, ReadsBothVersionsWithMaterialsInReverseOrder)
{
    // The same manager loads twice, so a count of 2 in the second round also shows that the first
    // round's systems were replaced, not added to.
    for (bool version24 : {false, true}) {
        ParticleSystemDef glow = sampleSystem("glow");
        glow.additive = true;
        // The frame count is raised only for version 24; a system from the older version is
        // expected to read as a single frame.
        glow.frameCount = version24 ? 16 : 1;
        glow.startDelay = 0.5f;
        glow.duration = 2.0f;
        load({sampleSystem("smoke"), glow}, version24);
        ASSERT_EQ(manager.systemCount(), 2) << version24;
        // The file holds smoke first and glow second; the manager lists them the other way round.
        EXPECT_EQ(manager.systems()[0]->name, "glow");
        EXPECT_EQ(manager.systems()[1]->name, "smoke");
        // Lookup ignores case: the file says "glow".
        const ParticleSystemDef* found = manager.findSystem("GLOW");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->frameCount, version24 ? 16 : 1);
        EXPECT_EQ(found->startDelay, 0.5f);
        EXPECT_EQ(found->duration, 2.0f);
        EXPECT_EQ(found->textureName, "textures/glow.png");
        // The additive flag decides which material class the system gets.
        EXPECT_NE(dynamic_cast<ParticleAdditiveMat*>(found->material), nullptr);
        EXPECT_NE(dynamic_cast<ParticleMat*>(manager.findSystem("smoke")->material), nullptr);
        EXPECT_EQ(manager.findSystem("fog"), nullptr);
    }
}

TEST_F(ParticleManagerTest, OfTwoNamesDifferingInCaseTheLaterWins)
{
    ParticleSystemDef first = sampleSystem("Smoke");
    ParticleSystemDef second = sampleSystem("SMOKE");
    second.textureName = "later.png";
    // Even the exact spelling of the first record, "Smoke", must find the second one.
    load({first, second});
    for (const char* name : {"Smoke", "SMOKE", "smoke"})
        EXPECT_EQ(manager.findSystem(name)->textureName, "later.png") << name;
}

TEST_F(ParticleManagerTest, NoFileOrAWrongVersionGivesNoSystems)
{
    // A missing file is no error for the caller: init returns and leaves an empty list.
    manager.init((data.path() / "missing.dat").string());
    EXPECT_EQ(manager.systemCount(), 0);
    std::vector<uint8_t> bytes = ParticleFileWriter::write({sampleSystem("smoke")});
    // The version stands first in the file, so one changed byte is enough to have the otherwise
    // valid contents refused.
    bytes[0] = 0x25;
    loadBytes(bytes);
    EXPECT_EQ(manager.systemCount(), 0);
    EXPECT_EQ(manager.findSystem("smoke"), nullptr);
}

TEST_F(ParticleManagerTest, AMalformedSystemEndsReadingAndKeepsTheCompleteOnesWithMaterial)
{
    struct Case {
        const char* what;
        // Appends the faulty part to a file that already holds the header and one good system.
        std::function<void(std::vector<uint8_t>&)> make;
    };
    // Wraps a change to one definition into a function that writes the changed system and then a
    // valid one named "after". The valid one tells apart a reader that stops at the fault from one
    // that skips it. The change is captured by value because the returned function outlives this
    // call.
    auto broken = [](std::function<void(ParticleSystemDef&)> change) {
        return [change](std::vector<uint8_t>& out) {
            ParticleSystemDef system = sampleSystem("broken");
            change(system);
            ParticleFileWriter::appendSystem(out, system);
            ParticleFileWriter::appendSystem(out, sampleSystem("after"));
        };
    };
    const Case cases[] = {
        {"name of 33 bytes", broken([](ParticleSystemDef& s) { s.name = std::string(33, 'n'); })},
        {"texture of 260 bytes", broken([](ParticleSystemDef& s) { s.textureName = std::string(260, 't'); })},
        {"extra text of 67 bytes", broken([](ParticleSystemDef& s) { s.extraText = std::string(67, 'x'); })},
        {"frame count 3", broken([](ParticleSystemDef& s) { s.frameCount = 3; })},
        {"frame count 128", broken([](ParticleSystemDef& s) { s.frameCount = 128; })},
        {"a key-less size curve", broken([](ParticleSystemDef& s) { s.curves[13].points.clear(); })},
        {"times that fall", broken([](ParticleSystemDef& s) { setCurve(s, 13, {{0.5f, 1.0f}, {0.2f, 2.0f}}); })},
        {"wrong magic", [](std::vector<uint8_t>& out) { ParticleFileWriter::appendU32(out, 0xDEED8081u); }},
        {"27 curves",
         [](std::vector<uint8_t>& out) {
             // The record is built in a buffer of its own because curveCountOffset counts from the
             // start of a record.
             std::vector<uint8_t> system;
             ParticleFileWriter::appendSystem(system, sampleSystem("broken"));
             // One more curve than the format holds.
             const size_t at = curveCountOffset(sampleSystem("broken"));
             // The count goes from 26 to 27, which fits in its first byte. A matching extra curve
             // is appended, so the record is refused for its count and not for running short.
             system[at] = 27;
             ParticleFileWriter::appendCurve(system, ValueCurve());
             out.insert(out.end(), system.begin(), system.end());
         }},
        {"25 curves",
         [](std::vector<uint8_t>& out) {
             std::vector<uint8_t> system;
             ParticleFileWriter::appendSystem(system, sampleSystem("broken"));
             const size_t at = curveCountOffset(sampleSystem("broken"));
             // Only the count is lowered; the data of the 26 curves stays in the record.
             system[at] = 25;
             out.insert(out.end(), system.begin(), system.end());
         }},
        {"cut short",
         [](std::vector<uint8_t>& out) {
             std::vector<uint8_t> system;
             ParticleFileWriter::appendSystem(system, sampleSystem("broken"));
             // Three bytes are missing from the end and nothing follows, so the file runs out in
             // the middle of this record.
             out.insert(out.end(), system.begin(), system.end() - 3);
         }},
    };
    for (const Case& c : cases) {
        // The count of 3 stands for "first", the broken system and "after"; some cases append
        // fewer.
        std::vector<uint8_t> bytes = header(3);
        ParticleFileWriter::appendSystem(bytes, sampleSystem("first"));
        c.make(bytes);
        loadBytes(bytes);
        ASSERT_EQ(manager.systemCount(), 1) << c.what;
        EXPECT_EQ(manager.systems()[0]->name, "first") << c.what;
        // Materials are still made when reading stops early, so a kept system can be drawn.
        EXPECT_NE(manager.systems()[0]->material, nullptr) << c.what;
        EXPECT_EQ(manager.findSystem("after"), nullptr) << c.what;
    }
}

TEST_F(ParticleManagerTest, TheUnusedCurveMayComeWithoutKeys)
{
    ParticleSystemDef system = sampleSystem("smoke");
    // Curve 16 is exempt from the rule that refuses a curve without keys, which the malformed
    // cases show with curve 13.
    system.curves[16].points.clear();
    load({system});
    EXPECT_EQ(manager.systemCount(), 1);
}

TEST_F(ParticleManagerTest, ATwoSecondEmitterIsFreedInTheUpdateThatPassesOne)
{
    // Emitter time is a fraction of the duration: with 2 s, an update of 0.5 s adds 0.25. Four
    // updates bring it to exactly 1, where the emitter still lives, and the fifth passes 1 and
    // frees it.
    load({sampleSystem("smoke", 0.0f, 2.0f)});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    ASSERT_NE(emitter, nullptr);
    const int id = emitter->id;
    run(0.5f, 4);
    EXPECT_TRUE(ParticleManager::holds(emitter, id));
    EXPECT_FLOAT_EQ(emitter->time, 1.0f);
    run(0.5f, 1);
    EXPECT_FALSE(emitter->active);

    // A first update already past 1 is held at 1 for that update.
    emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    // 3 s of a 2 s duration would be 1.5. The time is cut to 1 and the emitter gets this one
    // update before the next frees it.
    manager.update(3.0f);
    EXPECT_TRUE(emitter->active);
    EXPECT_EQ(emitter->time, 1.0f);
    manager.update(0.01f);
    EXPECT_FALSE(emitter->active);
}

TEST_F(ParticleManagerTest, AStartDelayHoldsEmission)
{
    ParticleSystemDef system = sampleSystem("smoke", 10.0f, 10.0f);
    system.startDelay = 1.5f;
    load({system});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    // Five updates make 1.25 s, still short of the 1.5 s delay. Two more make 1.75 s. The
    // emitter's time stands at 0 during the delay, so the delay does not use up the duration.
    run(0.25f, 5);
    EXPECT_EQ(manager.liveCount(), 0);
    EXPECT_EQ(emitter->time, 0.0f);
    run(0.25f, 2);
    EXPECT_GT(manager.liveCount(), 0);
    EXPECT_GT(emitter->time, 0.0f);
}

TEST_F(ParticleManagerTest, EmissionFallsOffWithCameraDistance)
{
    currentCamera = std::make_shared<Camera>();
    const Vector3 eye = currentCamera->position();
    // The sample particles live 100 s, so none die in the 10 s run and the live count equals the
    // number emitted.
    load({sampleSystem("smoke", 10.0f)});
    struct Case {
        float distance;
        int expected;
    };
    // Near the camera, 10 per second for 10 s gives 100 particles. At 30000 units the rate is
    // halved, which gives 50.
    for (const Case& c : {Case{100.0f, 100}, Case{30000.0f, 50}}) {
        // Initialising again drops the emitter and particles of the case before, so the count
        // starts from zero.
        manager.init(filePath());
        ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
        emitter->transform.setTranslation(eye + Vector3{c.distance, 0.0f, 0.0f});
        run(0.1f, 100);
        EXPECT_NEAR(manager.liveCount(), c.expected, 1) << c.distance;
    }
}

TEST_F(ParticleManagerTest, AFullPoolReplacesTheFirstParticleWithAPositiveAge)
{
    ParticleSystemDef flood = sampleSystem("flood", 100000.0f);
    ParticleSystemDef single = sampleSystem("single", 10.0f);
    load({flood, single});
    ParticleEmitter* floodEmitter = manager.spawnEmitter(manager.findSystem("flood"));
    // 100000 per second for 0.06 s asks for 6000 particles, more than the pool holds.
    manager.update(0.06f);
    ASSERT_EQ(manager.liveCount(), ParticleManager::maxParticles);
    // The particles stay in the pool; without their emitter, only "single" emits in the next
    // update.
    manager.freeEmitter(floodEmitter);

    auto& particles = manager.particles();
    // Slot 0 gets age 0 and so may not be replaced, which makes slot 1 the first candidate. The
    // last slot is marked with a position that can be recognised after a move.
    particles[0].age = 0.0f;
    particles[5119].position = {7.0f, 7.0f, 7.0f};
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("single"));
    emitter->transform.setTranslation({1.0f, 2.0f, 3.0f});
    // 10 per second for 0.01 s is only a tenth of a particle, yet one appears: an emitter gives
    // its first particle in its first update.
    manager.update(0.01f);
    EXPECT_EQ(manager.liveCount(), ParticleManager::maxParticles);
    // The last particle moved into the replaced slot 1, and the new one took the last slot. Speed
    // and radius are 0 here, so both positions stay exact.
    EXPECT_EQ(particles[1].position, (Vector3{7.0f, 7.0f, 7.0f}));
    EXPECT_EQ(particles[5119].position, (Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(particles[5119].system, manager.findSystem("single"));
}

TEST_F(ParticleManagerTest, AnEndlessRateFillsThePoolAndTheUpdateEnds)
{
    // The number asked for is far beyond any integer, or infinite, so emission has to be limited
    // by the room in the pool. The second update repeats this with a pool that is already full.
    for (float rate : {1e30f, std::numeric_limits<float>::infinity()}) {
        load({sampleSystem("storm", rate)});
        ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("storm"));
        manager.update(0.02f);
        EXPECT_EQ(manager.liveCount(), ParticleManager::maxParticles) << rate;
        manager.update(0.02f);
        EXPECT_EQ(manager.liveCount(), ParticleManager::maxParticles) << rate;
        EXPECT_TRUE(emitter->active);
    }
}

TEST_F(ParticleManagerTest, RandomSpreadsStayWithinTheirCurves)
{
    ParticleSystemDef system = sampleSystem("spray", 1000.0f);
    // Curve 3 is the start speed and curve 4 its spread either way, so speeds lie between 10 - 5 =
    // 5 and 10 + 5 = 15. Curve 0 is the radius of the disc the particles start from.
    setCurve(system, 3, {{0.0f, 10.0f}});
    setCurve(system, 4, {{0.0f, 5.0f}});
    setCurve(system, 0, {{0.0f, 2.0f}});
    load({system});
    manager.spawnEmitter(manager.findSystem("spray"));
    // 1000 per second for 0.2 s makes about 200 particles, enough to judge a spread.
    manager.update(0.2f);
    ASSERT_GT(manager.liveCount(), 100);
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int i = 0; i < manager.liveCount(); ++i) {
        const Particle2& p = manager.particles()[static_cast<size_t>(i)];
        const float speed = p.velocity.length();
        lowest = std::min(lowest, speed);
        highest = std::max(highest, speed);
        EXPECT_LE(p.sizeRandom, 1.0f);
        EXPECT_GE(p.sizeRandom, -1.0f);
        // Moved by its velocity for at most 0.2 s from a point of the 2-unit disc.
        const Vector3 start = p.position - p.velocity * 0.2f;
        // Going back the full 0.2 s overshoots for a particle that moved for less time, by at most
        // 15 x 0.2 = 3 units. The 4 covers that.
        EXPECT_LE(std::hypot(start.x, start.y), 2.0f + 4.0f);
    }
    EXPECT_GE(lowest, 5.0f - 1e-3f);
    EXPECT_LE(highest, 15.0f + 1e-3f);
    // The speeds must really use most of the possible range of 10, so a spread that is read but
    // hardly applied fails here.
    EXPECT_GT(highest - lowest, 8.0f);
}

TEST_F(ParticleManagerTest, AnEndlessEmitterGetsAVelocityAfterItsFirstUpdate)
{
    ParticleSystemDef system = sampleSystem("trail", 0.0f);
    load({system});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("trail"));
    // In the first update there is no earlier position to compare with, so the velocity stays
    // zero.
    manager.update(0.5f);
    EXPECT_EQ(emitter->velocity, Vector3{});
    emitter->transform.setTranslation({10.0f, 0.0f, 0.0f});
    manager.update(0.5f);
    // Duration 0 means endless: the time does not advance. The velocity is the distance moved over
    // the step, 10 / 0.5 = 20.
    EXPECT_EQ(emitter->time, 0.0f);
    EXPECT_EQ(emitter->velocity, (Vector3{20.0f, 0.0f, 0.0f}));
}

TEST_F(ParticleManagerTest, AFreedAndReusedSlotNoLongerHoldsTheOldId)
{
    load({sampleSystem("smoke")});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    const int id = emitter->id;
    EXPECT_TRUE(ParticleManager::holds(emitter, id));
    manager.freeEmitter(emitter);
    EXPECT_FALSE(ParticleManager::holds(emitter, id));
    ParticleEmitter* again = manager.spawnEmitter(manager.findSystem("smoke"));
    // The freed slot is handed out again at the same address, so a pointer alone cannot tell the
    // two emitters apart; the id can.
    EXPECT_EQ(again, emitter);
    EXPECT_FALSE(ParticleManager::holds(emitter, id));
    EXPECT_TRUE(ParticleManager::holds(again, again->id));
    // Counting starts at 1 because "again" already takes one slot. Once the slots are used up,
    // spawning returns null.
    for (int i = 1; i < ParticleManager::maxEmitters; ++i)
        ASSERT_NE(manager.spawnEmitter(manager.findSystem("smoke")), nullptr);
    EXPECT_EQ(manager.spawnEmitter(manager.findSystem("smoke")), nullptr);
}

// Whether a caller could read a particle file again past init, which frees the emitters first.
template <class Manager>
concept ReadsFilesDirectly = requires(Manager& m, const std::string& path) { m.loadParticleFile(path); };

TEST_F(ParticleManagerTest, ReadingTheFileAgainFreesTheEmittersThatPointIntoTheOldSystems)
{
    // Access is checked inside a requires expression too, so a private loadParticleFile also makes
    // the concept false.
    static_assert(!ReadsFilesDirectly<ParticleManager>, "only init reads the file");
    load({sampleSystem("smoke")});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    ASSERT_NE(emitter, nullptr);
    const int id = emitter->id;
    // Gives the pool live particles, which refer to the old systems just as the emitter does.
    run(0.5f, 2);
    ASSERT_GT(manager.liveCount(), 0);

    // Under ASan an emitter or particle left pointing into the freed systems would be reported.
    load({sampleSystem("fire")});
    EXPECT_FALSE(ParticleManager::holds(emitter, id));
    EXPECT_EQ(manager.liveCount(), 0);
    EXPECT_EQ(manager.findSystem("smoke"), nullptr);
    run(0.5f, 2);
    EXPECT_EQ(manager.liveCount(), 0);
    ParticleEmitter* fire = manager.spawnEmitter(manager.findSystem("fire"));
    ASSERT_NE(fire, nullptr);
    // Ids do not start over with a new file; otherwise a handle kept from before could match the
    // new emitter.
    EXPECT_NE(fire->id, id);
    run(0.5f, 2);
    EXPECT_GT(manager.liveCount(), 0);
}

TEST_F(ParticleManagerTest, ParticlesFollowTheirCurves)
{
    // One particle, born at the first update, life 1 s.
    ParticleSystemDef system = sampleSystem("shape", 0.5f);
    // The life is 1 s, so age and curve time are the same number. At 0.5 per second a second
    // particle would be due only after 2 s, beyond the 1.26 s this test runs.
    setCurve(system, 5, {{0.0f, 1.0f}});
    setCurve(system, 3, {{0.0f, 5.0f}});
    setCurve(system, 10, {{0.0f, 8.0f}});
    setCurve(system, 12, {{0.0f, 4.0f}});
    setCurve(system, 13, {{0.0f, 2.0f}, {1.0f, 12.0f}});
    setCurve(system, 15, {{0.0f, 0.5f}});
    setCurve(system, 17, {{0.0f, 255.0f}});
    setCurve(system, 18, {{0.0f, 128.0f}});
    setCurve(system, 19, {{0.0f, 300.0f}});
    setCurve(system, 22, {{0.0f, 6.0f}});
    system.frameCount = 16;
    load({system});
    manager.spawnEmitter(manager.findSystem("shape"));
    manager.update(0.25f);
    ASSERT_EQ(manager.liveCount(), 1);
    const Particle2& p = manager.particles()[0];
    // Gravity 4 and deceleration 8 over 0.25 s take 3 from the start speed of 5.
    EXPECT_FLOAT_EQ(p.velocity.y, 2.0f);
    // The position uses the speed after slowing, 2 x 0.25 = 0.5; the start speed would give 1.25.
    // The particle moves for the whole update in which it is born.
    EXPECT_FLOAT_EQ(p.position.y, 0.5f);
    EXPECT_FLOAT_EQ(p.age, 0.25f);
    // A quarter of the way from 2 to 12: 2 + 0.25 x 10 = 4.5.
    EXPECT_FLOAT_EQ(p.size, 4.5f);
    EXPECT_FLOAT_EQ(p.drawSize, 4.5f);
    // Alpha, red, green, blue: 0.5 x 255 is cut to 0x7f, then 0xff and 0x80. The blue value 300
    // keeps its low byte, 300 - 256 = 44 = 0x2c.
    EXPECT_EQ(p.color, 0x7fff802cu);
    // Frame 6 of a 4 x 4 atlas: column 2, row 1, one texel inside its 64-texel cell.
    EXPECT_FLOAT_EQ(p.uvRect[0], 129.0f / 256.0f);
    EXPECT_FLOAT_EQ(p.uvRect[1], 65.0f / 256.0f);
    // The order is left, top, right, bottom. Column 2 spans texels 128 to 192, so the right edge
    // is 192 - 1 = 191.
    EXPECT_FLOAT_EQ(p.uvRect[2], 191.0f / 256.0f);
    EXPECT_FLOAT_EQ(p.uvRect[3], 127.0f / 256.0f);
    // Three more steps bring the age to exactly 1 s, and a particle whose age equals its life is
    // still alive.
    run(0.25f, 3);
    EXPECT_EQ(manager.liveCount(), 1);
    manager.update(0.26f);
    EXPECT_EQ(manager.liveCount(), 0);
}

TEST_F(ParticleManagerTest, DrawSubmitsEveryParticleWithSquaredCameraDistances)
{
    currentCamera = std::make_shared<Camera>();
    const Vector3 eye = currentCamera->position();
    load({sampleSystem("smoke", 10.0f)});
    ParticleEmitter* emitter = manager.spawnEmitter(manager.findSystem("smoke"));
    // The offset (3, 4, 0) gives a squared distance of 9 + 16 = 25; the plain distance would be 5.
    emitter->transform.setTranslation(eye + Vector3{3.0f, 4.0f, 0.0f});
    manager.update(0.1f);
    ASSERT_EQ(manager.liveCount(), 1);

    Renderer renderer;
    // The layer and transform are set to values that draw must not take over: particles go to the
    // normal layer, and their positions are already in world space.
    renderer.currentLayer = RenderUi;
    renderer.worldTransform.setTranslation({5.0f, 5.0f, 5.0f});
    manager.draw(renderer);
    ASSERT_EQ(renderer.frameItems().size(), 1u);
    const DrawItem& item = *renderer.frameItems()[0];
    EXPECT_EQ(item.layer, RenderNormal);
    EXPECT_EQ(item.world, Matrix43::identity());
    EXPECT_NEAR(item.depth, 25.0f, 1e-3f);
    EXPECT_EQ(item.effect, manager.findSystem("smoke")->material);
    // The item points at the particle in the pool, not at a copy.
    EXPECT_EQ(item.drawable, &manager.particles()[0]);

    Renderer locked;
    locked.currentLayer = RenderUi;
    // With the layer locked, draw leaves the caller's layer in place.
    locked.layerLocked = true;
    manager.draw(locked);
    EXPECT_EQ(locked.frameItems()[0]->layer, RenderUi);
}
