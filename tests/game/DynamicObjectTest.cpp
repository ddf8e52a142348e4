/*
 * Runs DynamicObject through its event lists, timers, sounds, flashers, animations, particle
 * emitters and starbursts, and checks the world matrix it builds. A test loads an object from
 * definition text, fires events or calls setters, steps it with update, and reads the result from
 * its public containers, the drawables, the managers or the trace. Events do their work through
 * action lists, which may post further events or set timers that a later update works off. The
 * sound, particle and starburst managers are shared between tests, so a test leaves nothing
 * playing or spawned in them.
 */
#include "GameFixture.h"
#include "audio/SoundManager.h"
#include "audio/TestSounds.h"
#include "brask/io/ArchiveManager.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx::test {
namespace {

// Each behaviour on a small definition of the test visual "tank".
class DynamicObjectTest : public GameFixture {
protected:
    void TearDown() override
    {
        stopSounds();
        GameFixture::TearDown();
    }

    std::shared_ptr<DynamicObject> tank(const std::string& body)
    {
        // The body follows the visual's key inside the same braces, so callers pass further
        // complete keys, or an empty string for the bare tank.
        return object("visual = \"tank\"; " + body);
    }
    // Each step must answer true, meaning the object goes on living. A test of an expired object
    // therefore calls the object's own update instead.
    void update(DynamicObject& o, float dt, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(o.update(dt, spawned));
    }
    // Sounds in data/sounds, a second long, and the sound device open.
    SoundManager& soundsOf(std::initializer_list<const char*> names)
    {
        // The wave is a sawtooth of 20 frames that climbs from 0 to 19/40 = 0.475 and starts
        // again, so the file holds real signal and not silence.
        const auto bytes = makeWav(1, 22050, 22050, [](int, int64_t frame) { return static_cast<float>(frame % 20) / 40.0f; });
        for (const char* name : names)
            data.write(std::string("sounds/") + name + ".wav", std::string(bytes.begin(), bytes.end()));
        SoundManager& sounds = *SoundManager::instance();
        EXPECT_TRUE(sounds.initDevice());
        return sounds;
    }
    static std::vector<std::string> playingNames(SoundManager& sounds)
    {
        // The manager is stepped before its list is read, so the names are those after an update
        // and not those right after the event.
        sounds.update();
        std::vector<std::string> names;
        // The suffix puts the category into the string, so that one comparison checks both which
        // sound plays and how it was started.
        for (const auto& playing : sounds.playing())
            names.push_back(playing.record.name + (playing.record.category == SoundCategory::Dialog ? " dialog" : ""));
        return names;
    }
    // Events posted to `counted` leave a long timer each: the timers count how often it ran.
    static std::string counter(const char* counted)
    {
        // The text has no outer braces, so it can be joined to other name and actions pairs inside
        // an events array. The tests step a few seconds at most, far less than 100, so no counting
        // timer runs out and timers.size() is the number of runs.
        return std::string("name = \"") + counted +
            "\"; actions = array { action = object TimerAction { event = \"never\"; time = 100; } }";
    }
};

// The answer of fireEvent tells whether the object knows the name, not whether an action ran.
TEST_F(DynamicObjectTest, AnEmptyListFiresAndDoesNothingAndAnUnknownNameAnswersFalse)
{
    auto o = tank("events = array { name = \"select\"; actions = array { } }");
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->fireEvent("select"));
    EXPECT_FALSE(o->fireEvent("fire"));
    EXPECT_TRUE(o->timers.empty());
    EXPECT_TRUE(o->postedEvents.empty());
}

TEST_F(DynamicObjectTest, AnEventThatPostsItselfRunsOncePerUpdate)
{
    auto o = tank("events = array { name = \"ping\"; actions = array {"
                  " action = object PostEventAction { event = \"ping\"; }"
                  " action = object TimerAction { event = \"never\"; time = 100; } } }");
    ASSERT_TRUE(o);
    // Each run adds one timer and posts the event anew. The new post has to wait for the next
    // update, or the first update would never end: 1 + 3 updates give 4 timers, with one "ping"
    // still waiting.
    o->postEvent("ping");
    update(*o, 0.1f);
    EXPECT_EQ(o->timers.size(), 1u);
    update(*o, 0.1f, 3);
    EXPECT_EQ(o->timers.size(), 4u);
    EXPECT_EQ(o->postedEvents, std::vector<std::string>{"ping"});
}

TEST_F(DynamicObjectTest, ATimerOfNoTimeFiresItsEventInTheNextUpdate)
{
    // The action leaves out its time, which reads as 0; the trace below shows it as 0.00.
    auto o = tank("events = array { name = \"arm\"; actions = array { action = object TimerAction { event = \"go\"; } }"
                  + counter("go") + " }");
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->fireEvent("arm"));
    EXPECT_TRUE(traced("add timer 0.00 go")) << trace();
    // A timer of no time is still stored and not fired on the spot, so "go" has not run yet.
    ASSERT_EQ(o->timers.size(), 1u);
    EXPECT_EQ(o->timers[0].event, "go");

    update(*o, 0.01f);
    EXPECT_TRUE(traced("fire timer event go")) << trace();
    // "go" ran in that same update and left its own timer.
    ASSERT_EQ(o->timers.size(), 1u);
    // The single entry is now the one set by "go", so the timer that fired it has been taken out.
    EXPECT_EQ(o->timers[0].event, "never");
    EXPECT_TRUE(o->postedEvents.empty());
}

TEST_F(DynamicObjectTest, ASoundOfOneNameReplacesTheLastAndEnableFalseStopsIt)
{
    SoundManager& sounds = soundsOf({"engine"});
    auto o = tank("events = array {"
                  " name = \"start\"; actions = array { action = object SoundAction { sound = \"engine\"; loop = true; } }"
                  " name = \"stop\"; actions = array { action = object SoundAction { sound = \"engine\"; enable = false; } } }");
    ASSERT_TRUE(o);
    o->fireEvent("start");
    // The map goes from the sound's name to the id of its running playback. A missing name makes
    // at() throw, which fails the test.
    const uint32_t first = o->playingSounds.at("engine");
    o->fireEvent("start");
    const uint32_t second = o->playingSounds.at("engine");
    EXPECT_NE(first, second);
    // Two starts leave one playback, so the first was stopped when the second began, although a
    // looping sound would not have ended by itself.
    EXPECT_EQ(playingNames(sounds), std::vector<std::string>{"engine"});
    SoundRecord record;
    EXPECT_TRUE(sounds.findPlaying(second, record));
    EXPECT_TRUE(record.loop);
    EXPECT_EQ(record.category, SoundCategory::Effects);

    o->fireEvent("stop");
    EXPECT_TRUE(playingNames(sounds).empty());
    EXPECT_TRUE(o->playingSounds.empty());
}

TEST_F(DynamicObjectTest, ADialogSoundPlaysWhateverEnableSaysAndIsNeverStopped)
{
    SoundManager& sounds = soundsOf({"orders"});
    auto o = tank("events = array {"
                  " name = \"talk\"; actions = array { action = object SoundAction { sound = \"orders\"; dialog = true; "
                  "enable = false; } }"
                  " name = \"hush\"; actions = array { action = object SoundAction { sound = \"orders\"; enable = false; } } }");
    ASSERT_TRUE(o);
    o->fireEvent("talk");
    EXPECT_EQ(playingNames(sounds), std::vector<std::string>{"orders dialog"});
    // The dialog sound is not entered under its name, so the "hush" event below finds no playback
    // it could stop.
    EXPECT_TRUE(o->playingSounds.empty());
    o->fireEvent("hush");
    // A second dialog line waits for the first: category 1 plays one at a time.
    o->fireEvent("talk");
    EXPECT_EQ(playingNames(sounds), std::vector<std::string>{"orders dialog"});
}

TEST_F(DynamicObjectTest, AnOwnerOnlySoundPlaysOnlyOnTheLocalPlayersObjects)
{
    SoundManager& sounds = soundsOf({"yes"});
    auto o = tank("events = array { name = \"select\"; actions = array {"
                  " action = object SoundAction { sound = \"yes\"; ownerOnly = true; } } }");
    ASSERT_TRUE(o);
    // The foreign object comes first: in the other order the sound still playing would hide
    // whether this call started one.
    o->ownedByLocalPlayer = false;
    o->fireEvent("select");
    EXPECT_TRUE(playingNames(sounds).empty());
    o->ownedByLocalPlayer = true;
    o->fireEvent("select");
    EXPECT_EQ(playingNames(sounds), std::vector<std::string>{"yes"});
}

TEST_F(DynamicObjectTest, AFlasherIsDarkForItsOffTimeThenLitForItsOnTimeAndGoesDarkAtOnceWhenSwitchedOff)
{
    auto o = tank("flashers = array { flasher = object FlasherBinder { name = \"blink\"; "
                  "drawableNames = array { name = \"lamp\"; } onTime = 1; offTime = 2; } }"
                  " events = array {"
                  " name = \"on\"; actions = array { action = object FlasherAction { flasher = \"blink\"; } }"
                  " name = \"off\"; actions = array { action = object FlasherAction { flasher = \"blink\"; enable = false; } } }");
    ASSERT_TRUE(o);
    // The pointer is to the drawable inside this object's visual, so its visibility shows directly
    // what the flasher does.
    const auto lamp = drawableOf(*o, "lamp");
    // Switching off a flasher that does not run changes nothing.
    o->fireEvent("off");
    EXPECT_TRUE(o->runningFlashers.empty());
    o->fireEvent("on");
    // Quarter seconds: the lamp's look after each update, from 0.25 s to 6 s.
    std::string looks;
    // A quarter is exact in binary, so the sums meet 2 s and 3 s without rounding. The eighth
    // update reaches 2 s and lights the lamp, which gives 7 dark marks, 4 lit, 8 dark, 4 lit and a
    // dark one at 6 s.
    for (int i = 0; i < 24; ++i) {
        update(*o, 0.25f);
        looks += lamp->visible() ? '#' : '.';
    }
    // Lit from the update at 2 s until the one at 3 s, from 5 s until 6 s.
    EXPECT_EQ(looks, ".......####........####.");
    // Eight more quarters lead from 6 s to 8 s, where the next lit stretch begins. The switch-off
    // is thus tried on a lit lamp.
    update(*o, 0.25f, 8);
    ASSERT_TRUE(lamp->visible());
    o->fireEvent("off");
    EXPECT_FALSE(lamp->visible());
    EXPECT_TRUE(o->runningFlashers.empty());
    // By its cycle the lamp would be lit again at 11 s, so staying dark after this step shows that
    // the flasher has really stopped.
    update(*o, 3.0f);
    EXPECT_FALSE(lamp->visible());

    // An unknown flasher is traced and changes nothing.
    o->setFlasher("strobe", true);
    EXPECT_TRUE(traced("flasher strobe not found on dynamicobject")) << trace();
    EXPECT_TRUE(o->runningFlashers.empty());
}

TEST_F(DynamicObjectTest, AnAnimationsCompletionEventFiresOnce)
{
    auto o = tank("events = array { name = \"deploy\"; actions = array {"
                  " action = object AnimationAction { animation = \"open\"; onComplete = \"opened\"; } }"
                  + counter("opened") + " }");
    ASSERT_TRUE(o);
    o->fireEvent("deploy");
    // The animation lasts 0.1 s, so half of it is still to come and the completion event must not
    // have run.
    update(*o, 0.05f);
    EXPECT_TRUE(o->timers.empty());
    // Ten more steps go 0.45 s past the end. A completion event repeated in each later update
    // would leave more than one timer.
    update(*o, 0.05f, 10);
    EXPECT_EQ(o->timers.size(), 1u);

    // Switched off, the action plays nothing.
    auto quiet = tank("events = array { name = \"deploy\"; actions = array {"
                      " action = object AnimationAction { animation = \"open\"; onComplete = \"opened\"; enable = false; } }"
                      + counter("opened") + " }");
    ASSERT_TRUE(quiet);
    quiet->fireEvent("deploy");
    update(*quiet, 0.05f, 10);
    EXPECT_TRUE(quiet->timers.empty());
    EXPECT_FALSE(quiet->visual()->controller()->isPlaying());
}

class EmitterTest : public DynamicObjectTest {
protected:
    std::shared_ptr<DynamicObject> smoker()
    {
        // The emitters' names differ from the names of their particle systems: "exhaust" runs
        // "smoke" and "sparks" runs "spark". Switching goes by the emitter's name.
        return tank("particleEmitters = array {"
                    " emitter = object ParticleSystemBinder { name = \"exhaust\"; bone = \"turret\"; system = \"smoke\"; }"
                    " emitter = object ParticleSystemBinder { name = \"sparks\"; bone = \"root\"; system = \"spark\"; } }");
    }
};

TEST_F(EmitterTest, AnEmitterStartsOnItsBoneAndFollowsTheObject)
{
    auto o = smoker();
    ASSERT_TRUE(o);
    o->setPosition({5, 0, 0});
    update(*o, 0.0f);
    o->setParticleSystem("exhaust", true);
    // The reference is kept across the later switches, so the entry must stay in the map even when
    // its emitter is freed; only the pointer in it is cleared.
    const EmitterRecord& record = o->emitters.at("exhaust");
    ASSERT_TRUE(record.emitter);
    // The id noted at the start lets the object tell its own emitter from a later one in the same
    // slot.
    EXPECT_EQ(record.generation, record.emitter->id);
    EXPECT_EQ(record.emitter->system, record.system);
    // The turret sits two units above the root, so an object at (5, 0, 0) puts the emitter at (5,
    // 2, 0).
    EXPECT_TRUE(near(record.emitter->transform.translation(), {5, 2, 0}));
    o->setPosition({8, 1, 0});
    update(*o, 0.1f);
    EXPECT_TRUE(near(record.emitter->transform.translation(), {8, 3, 0}));

    // Switched on again it starts over in a fresh emitter; switched off it is freed.
    const int firstId = record.generation;
    o->setParticleSystem("exhaust", true);
    EXPECT_NE(record.generation, firstId);
    // The count stays at one, so starting over also gave back the previous emitter.
    EXPECT_EQ(activeEmitters(), 1);
    o->setParticleSystem("exhaust", false);
    EXPECT_EQ(activeEmitters(), 0);
    EXPECT_FALSE(record.emitter);

    // "smoke" is the name of a system and not of an emitter of this object, so the lookup fails
    // and is traced.
    o->setParticleSystem("smoke", true);
    EXPECT_TRUE(traced("particleSystem smoke not found on dynamicobject")) << trace();
}

TEST_F(EmitterTest, LeavingTheWorldFreesTheLiveEmittersButNeverASlotAnotherOwnerReused)
{
    auto o = smoker();
    ASSERT_TRUE(o);
    o->addToWorld();
    o->setParticleSystem("exhaust", true);
    o->setParticleSystem("sparks", true);
    ASSERT_EQ(activeEmitters(), 2);
    // The exhaust's slot is freed behind the object's back and taken by someone else.
    ParticleEmitter* slot = o->emitters.at("exhaust").emitter;
    particles->freeEmitter(slot);
    ParticleEmitter* other = particles->spawnEmitter(particles->findSystem("spark"));
    // The rest depends on the pool handing out the slot just freed: the object's record now points
    // to a live emitter that is not its own.
    ASSERT_EQ(other, slot);
    const int otherId = other->id;

    // The exhaust's noted id no longer matches the slot, so only the sparks may be freed here.
    // Comparing pointers alone would free the other owner's emitter as well.
    o->removeFromWorld();
    EXPECT_FALSE(o->inWorld);
    EXPECT_EQ(activeEmitters(), 1);
    EXPECT_TRUE(ParticleManager::holds(other, otherId));
    // The test spawned this emitter itself, so the test has to give it back.
    particles->freeEmitter(other);
}

TEST_F(EmitterTest, AnExhaustedPoolStartsNothing)
{
    auto o = smoker();
    ASSERT_TRUE(o);
    const ParticleSystemDef* spark = particles->findSystem("spark");
    for (int i = 0; i < ParticleManager::maxEmitters; ++i)
        ASSERT_TRUE(particles->spawnEmitter(spark));
    o->setParticleSystem("exhaust", true);
    // With the pool full the record exists but holds no emitter, so users of a record must expect
    // a null pointer.
    EXPECT_FALSE(o->emitters.at("exhaust").emitter);
    EXPECT_EQ(activeEmitters(), ParticleManager::maxEmitters);
}

TEST_F(EmitterTest, AStarburstStartsAtItsBoneOrAtTheObject)
{
    Starburst burst;
    burst.count = 1;
    burst.duration = 1.0f;
    burst.speed = 0.0f;
    // The definition goes into the shared manager; the fixture's SetUp empties that table before
    // each test.
    EmitterPointManager::instance()->starbursts["debris"] = burst;
    auto o = tank("");
    ASSERT_TRUE(o);
    o->setPosition({3, 0, 4});
    update(*o, 0.0f);
    o->fireStarburst("debris", "turret");
    o->fireStarburst("debris", "");
    // The tank has no such bone, so the burst falls back to the object's position, as with an
    // empty bone name. The unknown burst in the next call starts nothing, so four calls leave
    // three instances.
    o->fireStarburst("debris", "antenna");
    o->fireStarburst("nothing", "turret");
    const auto& active = EmitterPointManager::instance()->active;
    ASSERT_EQ(active.size(), 3u);
    EXPECT_TRUE(near(active[0].position, {3, 2, 4}));
    EXPECT_TRUE(near(active[1].position, {3, 0, 4}));
    EXPECT_TRUE(near(active[2].position, {3, 0, 4}));
    // The reference above is const, so releasing the emitters goes through the manager's own list.
    for (auto& instance : EmitterPointManager::instance()->active)
        instance.releaseEmitters();
}

TEST_F(DynamicObjectTest, AnExpiredObjectFinishesButItsFlashersStillStep)
{
    auto o = tank("flashers = array { flasher = object FlasherBinder { name = \"blink\"; "
                  "drawableNames = array { name = \"lamp\"; } onTime = 1; offTime = 0.5; } }");
    ASSERT_TRUE(o);
    o->setFlasher("blink", true);
    // This timer is due at once, yet it must still be there after the update: an expired object no
    // longer works off its timers.
    o->addTimer(0.0f, "never");
    o->setExpired(true);
    // One step of 1 s passes the 0.5 s off time and ends within the 1 s on time, so the lamp is
    // lit although the answer is false.
    EXPECT_FALSE(o->update(1.0f, spawned));
    EXPECT_TRUE(drawableOf(*o, "lamp")->visible());
    EXPECT_EQ(o->timers.size(), 1u);
}

// The world matrix against the math types' own: scale, then yaw (with the heading offset),
// pitch and roll, then the position.
class HeadingObject : public DynamicObject {
public:
    float headingOffset() const override { return offset; }
    float offset = 0.0f;
};

TEST(WorldObjectTransform, IsScaleThenYawPitchRollThenTranslation)
{
    constexpr float pi = std::numbers::pi_v<float>;
    // Points are row vectors here, so row 1 is where the y axis goes and row 2 where the z axis
    // goes. Row 0 is not set and relies on a new matrix being the identity.
    const auto rotationX = [](float a) {
        Matrix43 m;
        m.setRow(1, {0, std::cos(a), std::sin(a)});
        m.setRow(2, {0, -std::sin(a), std::cos(a)});
        return m;
    };
    const auto rotationZ = [](float a) {
        Matrix43 m;
        m.setRow(0, {std::cos(a), std::sin(a), 0});
        m.setRow(1, {-std::sin(a), std::cos(a), 0});
        return m;
    };
    const auto rotationY = [](float a) {
        Matrix43 m;
        m.setRotationY(a);
        return m;
    };
    struct Case {
        Vector3 scale, orientation, position;
        float headingOffset;
    };
    // The cases go from the identity over uneven scale with one turn to three mixed angles, and
    // last to a heading offset of half a turn.
    for (const Case& c : {Case{{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, 0.0f}, Case{{2, 3, 4}, {pi / 2, 0, 0}, {10, 0, 0}, 0.0f},
                          Case{{1, 2, 1}, {0.3f, -0.7f, 1.1f}, {1, 2, 3}, 0.0f},
                          Case{{0.5f, 1, 2}, {0.3f, 0.2f, -0.4f}, {-4, 0, 9}, pi}}) {
        HeadingObject o;
        o.scale = c.scale;
        o.orientation = c.orientation;
        o.position = c.position;
        o.offset = c.headingOffset;
        Matrix43 scaling;
        scaling.setRow(0, {c.scale.x, 0, 0});
        scaling.setRow(1, {0, c.scale.y, 0});
        scaling.setRow(2, {0, 0, c.scale.z});
        // With row vectors the leftmost factor acts first: a point is scaled, then rolled about z,
        // pitched about x and turned about y. The heading offset is simply added to the yaw angle.
        Matrix43 expected = scaling * rotationZ(c.orientation.z) * rotationX(c.orientation.y) *
            rotationY(c.orientation.x + c.headingOffset);
        // The translation is set after the product, so the position is neither scaled nor turned.
        expected.setTranslation(c.position);
        EXPECT_TRUE(nearMatrix(o.worldMatrix(), expected)) << c.orientation.x << " " << c.headingOffset;
    }
    // A quarter turn of yaw carries +x to -z, after the scale and before the position.
    HeadingObject o;
    o.scale = {2, 3, 4};
    o.orientation = {pi / 2, 0, 0};
    o.position = {10, 0, 0};
    // The point (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved to (10, 0, -2).
    // Turning before scaling would have used the z factor and given -4.
    EXPECT_TRUE(near(o.worldMatrix().transformPoint({1, 0, 0}), {10, 0, -2}));
    EXPECT_TRUE(near(o.worldMatrix().transformPoint({0, 1, 0}), {10, 3, 0}));
}

} // namespace
} // namespace vx::test
