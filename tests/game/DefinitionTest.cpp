/*
 * Checks how definition text becomes world objects, with their visuals, events, particle emitters
 * and flashers, and how they are written back to text. Tests restore an object from a short
 * document, look at the fields and the records resolved from them, and often send the object
 * through a round trip to compare. Faulty input is judged by the result of restore together with
 * the traced message, since some faults fail the key and others only drop an entry. Several tests
 * rely on the bones and drawables of the \"tank\" visual.
 */
#include "GameFixture.h"
#include "game/AnimationAction.h"
#include "game/FlasherAction.h"
#include "game/ParticleSystemAction.h"
#include "game/PostEventAction.h"
#include "game/SoundAction.h"
#include "game/StarburstAction.h"
#include "game/TimerAction.h"
#include "game/WorldObject.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace vx::test {
namespace {

using DefinitionTest = GameFixture;

TEST_F(DefinitionTest, AWorldObjectReadsItsKeysAndLoadsItsVisualFromTheLibrary)
{
    // The key colour is unknown to the class. It is traced and skipped, and the object is still
    // made.
    auto o = objectFromText<WorldObject>("object WorldObject { scale = vec3(1, 2, 3); position = vec3(4, 5, 6); "
                                         "orientation = vec3(0.5, 0, 0); visual = \"tank\"; colour = 7; }");
    ASSERT_TRUE(o) << trace();
    EXPECT_TRUE(near(o->scale, {1, 2, 3}));
    EXPECT_TRUE(near(o->position, {4, 5, 6}));
    EXPECT_TRUE(near(o->orientation, {0.5f, 0, 0}));
    ASSERT_TRUE(o->visual());
    EXPECT_EQ(o->visual()->drawables().size(), 3u);
    EXPECT_EQ(o->visualName, "tank");
    EXPECT_TRUE(traced("skipping unknown key colour for class WorldObject")) << trace();

    // Written with the keys it reads, it reads back the same.
    auto again = roundTrip(*o);
    ASSERT_TRUE(again) << trace();
    EXPECT_TRUE(near(again->scale, o->scale));
    EXPECT_TRUE(near(again->position, o->position));
    EXPECT_TRUE(near(again->orientation, o->orientation));
    ASSERT_TRUE(again->visual());
    // The same visual name must give each object its own instance, since visibility and the
    // listener are set per visual.
    EXPECT_NE(again->visual(), o->visual());
}

TEST_F(DefinitionTest, AnUnreadableOrientationKeepsTheOldOneAndAVisualThatDoesNotLoadFailsTheKey)
{
    WorldObject o;
    o.orientation = {1, 2, 3};
    // The vector has two components instead of three. The field may be assigned only once the
    // whole value has been read, so the old orientation survives the failure.
    EXPECT_FALSE(o.restore(*readerOf("A0\nobject WorldObject { orientation = vec3(0.5, 0); }\n")));
    EXPECT_TRUE(near(o.orientation, {1, 2, 3}));

    EXPECT_FALSE(o.restore(*readerOf("A0\nobject WorldObject { visual = \"nosuchvisual\"; }\n")));
    EXPECT_FALSE(o.visual());
    EXPECT_TRUE(traced("error reading data on key visual")) << trace();
}

TEST_F(DefinitionTest, EventsBindNamesToInlineAndDefinedActionsOfAllSevenKinds)
{
    // The defined action has to be in the data folder before the object is read, because the last
    // entry of the list refers to it by path.
    data.write("definitions/actions/boom.bpf", "A0\nobject SoundAction { sound = \"boom\"; loop = true; }\n");
    auto o = object(R"(events = array {
        name = "fire"; actions = array {
            action = object AnimationAction { animation = "open"; onComplete = "opened"; }
            action = object FlasherAction { flasher = "blink"; enable = false; }
            action = object ParticleSystemAction { particleSystem = "smoke"; }
            action = object PostEventAction { event = "fired"; }
            action = object SoundAction { sound = "gun"; dialog = true; ownerOnly = true; }
            action = object StarburstAction { starburst = "debris"; bone = "turret"; }
            action = object TimerAction { event = "reload"; time = 1.5; }
            action = defined actions/boom;
        }
        name = "select"; actions = array { }
    })");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->eventNames(), (std::vector<std::string>{"fire", "select"}));
    const auto& actions = o->events.at("fire");
    // Seven inline actions and one defined action, in the order of the text. The casts below go by
    // index, so a wrong count must stop the test here.
    ASSERT_EQ(actions.size(), 8u);
    const auto* animation = dynamic_cast<AnimationAction*>(actions[0].get());
    ASSERT_TRUE(animation);
    // The text leaves enable out, so this is its default; the flasher below turns it off
    // explicitly.
    EXPECT_TRUE(animation->enable);
    EXPECT_EQ(animation->onComplete, "opened");
    const auto* flasher = dynamic_cast<FlasherAction*>(actions[1].get());
    ASSERT_TRUE(flasher);
    EXPECT_FALSE(flasher->enable);
    EXPECT_TRUE(dynamic_cast<ParticleSystemAction*>(actions[2].get()));
    EXPECT_TRUE(dynamic_cast<PostEventAction*>(actions[3].get()));
    const auto* sound = dynamic_cast<SoundAction*>(actions[4].get());
    ASSERT_TRUE(sound);
    // The loop key is absent here and stays false, while the defined boom action sets it to true.
    // This shows that the two sound actions do not share values.
    EXPECT_TRUE(sound->dialog && sound->ownerOnly && sound->enable && !sound->loop);
    const auto* burst = dynamic_cast<StarburstAction*>(actions[5].get());
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->bone, "turret");
    const auto* timer = dynamic_cast<TimerAction*>(actions[6].get());
    ASSERT_TRUE(timer);
    EXPECT_FLOAT_EQ(timer->time, 1.5f);
    const auto* boom = dynamic_cast<SoundAction*>(actions[7].get());
    ASSERT_TRUE(boom);
    EXPECT_TRUE(boom->loop);
    EXPECT_TRUE(o->events.at("select").empty());

    // Every kind clones with its keys and writes what it reads.
    for (const auto& action : actions) {
        // The clone is a new object that the caller owns, so the shared_ptr takes it over at once.
        auto copy = std::shared_ptr<Persistable>(action->clone());
        EXPECT_EQ(documentOf(*copy), documentOf(*action)) << action->getClassName();
        // Equal text alone might hide a clone of the wrong class; the type has to match as well.
        EXPECT_EQ(typeid(*copy), typeid(*action));
    }
    auto again = roundTrip(*o);
    ASSERT_TRUE(again) << trace();
    EXPECT_EQ(documentOf(*again), documentOf(*o));
}

TEST_F(DefinitionTest, TheSevenKindsAndTheTwoBindersAreRegisteredByClassName)
{
    for (const char* name : {"WorldObject", "DynamicObject", "ParticleSystemBinder", "FlasherBinder", "AnimationAction",
                             "FlasherAction", "ParticleSystemAction", "PostEventAction", "SoundAction",
                             "StarburstAction", "TimerAction"}) {
        std::shared_ptr<Persistable> made;
        EXPECT_TRUE(PersistableFactory::instance()->createByClassName(name, made)) << name;
        // The null check comes first, so a name that is not registered fails the expectation
        // instead of dereferencing nothing.
        EXPECT_TRUE(made && std::string(made->getClassName()) == name) << name;
    }
}

TEST_F(DefinitionTest, ANameGivenTwiceKeepsTheSecondList)
{
    auto o = object(R"(events = array {
        name = "fire"; actions = array { action = object PostEventAction { event = "a"; } }
        name = "fire"; actions = array { action = object PostEventAction { event = "b"; }
                                         action = object PostEventAction { event = "c"; } }
    })");
    ASSERT_TRUE(o);
    // The second list replaces the first; appending would give 1 + 2 = 3 actions, starting with
    // \"a\".
    ASSERT_EQ(o->events.at("fire").size(), 2u);
    // A cast to a reference throws on the wrong type, so a different kind of action fails the test
    // without a separate check.
    EXPECT_EQ(dynamic_cast<PostEventAction&>(*o->events.at("fire")[0]).event, "b");
}

TEST_F(DefinitionTest, BadEventListsAreTracedAndFailTheKey)
{
    // The name labels a failure, the events text goes inside the object's braces, and trace is the
    // message that the fault must leave.
    struct Case {
        const char* name;
        const char* events;
        const char* trace;
    };
    // A key whose value is not an array at all reports the missing array start. Faults deeper
    // inside are expected to surface as an error on the outer key, such as events or flashers.
    const Case cases[] = {
        {"no array", "events = 3;", "error reading array start"},
        {"no name key", "events = array { actions = array { } }", "error reading data on key events"},
        {"no actions key", "events = array { name = \"fire\"; }", "error reading data on key events"},
        {"unterminated name", "events = array { name = \"fire\" actions = array { } }", "error reading data on key events"},
        {"no inner array", "events = array { name = \"fire\"; actions = 5; }", "error reading data on key events"},
        {"emitters without an array", "particleEmitters = 2;", "error reading array start"},
        {"flashers without an array", "flashers = \"x\";", "error reading array start"},
        {"a flasher that does not read", "flashers = array { flasher = object FlasherBinder { onTime = \"x\"; } }",
         "error reading data on key flashers"},
        {"an emitter that does not read", "particleEmitters = array { emitter = object ParticleSystemBinder { bone = \"turret\" } }",
         "error reading data on key particleEmitters"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same message, so output left from an earlier case would let a
        // later one pass wrongly.
        gfx.guard.debugOutput().clear();
        DynamicObject o;
        EXPECT_FALSE(o.restore(*readerOf(std::string("A0\nobject DynamicObject { ") + c.events + " }\n"))) << c.name;
        EXPECT_TRUE(traced(c.trace)) << c.name << ": " << trace();
    }
}

TEST_F(DefinitionTest, AnActionThatCannotBeCreatedEndsItsListAndTheEventKeepsTheActionsBefore)
{
    DynamicObject o;
    // Unlike a malformed list, an action that cannot be created does not fail the restore. The
    // reader must still find the end of the broken list, or \"select\" and the position after it
    // would be lost.
    EXPECT_TRUE(o.restore(*readerOf(R"(A0
object DynamicObject { events = array {
    name = "fire"; actions = array {
        action = object PostEventAction { event = "a"; }
        action = defined actions/missing;
        action = object PostEventAction { event = "c"; }
    }
    name = "select"; actions = array { action = object PostEventAction { event = "d"; } }
} position = vec3(1, 2, 3); }
)"))) << trace();
    EXPECT_TRUE(traced("unable to create object for restore")) << trace();
    ASSERT_EQ(o.events.count("fire"), 1u);
    // Only \"a\" remains: the missing action ends the list, so \"c\" is dropped although it is
    // well formed.
    ASSERT_EQ(o.events.at("fire").size(), 1u);
    EXPECT_EQ(dynamic_cast<PostEventAction&>(*o.events.at("fire")[0]).event, "a");
    // The rest of the definition is read.
    ASSERT_EQ(o.events.at("select").size(), 1u);
    EXPECT_TRUE(near(o.position, {1, 2, 3}));
}

TEST_F(DefinitionTest, EmittersAreResolvedByBoneAndAnUnknownBoneSkipsOnlyItsBinding)
{
    auto o = object(R"(visual = "tank";
        particleEmitters = array {
            emitter = object ParticleSystemBinder { name = "exhaust"; bone = "turret"; system = "smoke"; }
            emitter = object ParticleSystemBinder { name = "lost"; bone = "antenna"; system = "spark"; }
            emitter = object ParticleSystemBinder { name = "sparks"; bone = "root"; system = "SPARK"; }
        })");
    ASSERT_TRUE(o);
    // The bindings keep all three entries as read, while the resolved records hold only the two
    // whose bone exists in the visual.
    EXPECT_EQ(o->emitterBindings.size(), 3u);
    ASSERT_EQ(o->emitters.size(), 2u);
    const EmitterRecord& exhaust = o->emitters.at("exhaust");
    EXPECT_EQ(exhaust.boneId, 1);
    ASSERT_TRUE(exhaust.system);
    EXPECT_EQ(exhaust.system->name, "smoke");
    EXPECT_TRUE(near(exhaust.offset.translation(), {0, 2, 0}));
    // Reading the definition resolves the particle system but does not start an emitter yet.
    EXPECT_FALSE(exhaust.emitter);
    ASSERT_TRUE(o->emitters.at("sparks").system);
    // The text says \"SPARK\", so the system is found without regard to case.
    EXPECT_EQ(o->emitters.at("sparks").system->name, "spark");
    EXPECT_TRUE(traced("unknown bone antenna for emitter system spark")) << trace();
    EXPECT_TRUE(gfx.asserted("unknown bone antenna for emitter system spark"));
}

TEST_F(DefinitionTest, FlashersAreResolvedByDrawableNamesAndHideWhatTheyFind)
{
    auto o = object(R"(visual = "tank";
        flashers = array {
            flasher = object FlasherBinder { name = "blink"; drawableNames = array { name = "lamp"; name = "nothing";
                                                                                   name = "beacon"; }
                                             onTime = 1; offTime = 2; }
            flasher = object FlasherBinder { name = "ghost"; drawableNames = array { name = "nothing"; } }
        })");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->flasherBindings.size(), 2u);
    // No drawable matches any name of \"ghost\", so it gets no template, although its binding is
    // kept.
    ASSERT_EQ(o->flasherTemplates.size(), 1u);
    const Flasher& blink = o->flasherTemplates.at("blink");
    // The unmatched name is left out and the others keep their order, so \"beacon\" moves up to
    // index 1.
    ASSERT_EQ(blink.drawables.size(), 2u);
    EXPECT_EQ(blink.drawables[0]->name(), "lamp");
    EXPECT_EQ(blink.drawables[1]->name(), "beacon");
    EXPECT_FALSE(blink.on);
    EXPECT_FLOAT_EQ(blink.onTime, 1.0f);
    EXPECT_FLOAT_EQ(blink.offTime, 2.0f);
    // A flasher starts in its off state, so its drawables are hidden as soon as the object is
    // read. The hull belongs to no flasher and stays visible.
    EXPECT_FALSE(drawableOf(*o, "lamp")->visible());
    EXPECT_FALSE(drawableOf(*o, "beacon")->visible());
    EXPECT_TRUE(drawableOf(*o, "hull")->visible());

    // The binders write what they read.
    auto again = roundTrip(*o);
    ASSERT_TRUE(again) << trace();
    EXPECT_EQ(documentOf(*again), documentOf(*o));
}

TEST_F(DefinitionTest, TheObjectIsTheEventSinkOfItsVisualAndControllerAndACopyOfItsOwn)
{
    auto o = object(R"(visual = "tank"; flashers = array {
        flasher = object FlasherBinder { name = "blink"; drawableNames = array { name = "lamp"; } } })");
    ASSERT_TRUE(o && o->visual());
    // The listener is a plain pointer back to the object, so it has to follow the object through
    // cloning and destruction.
    EXPECT_EQ(o->visual()->listener(), o.get());

    auto copy = std::dynamic_pointer_cast<DynamicObject>(std::shared_ptr<Persistable>(o->clone()));
    ASSERT_TRUE(copy && copy->visual());
    EXPECT_NE(copy->visual(), o->visual());
    EXPECT_EQ(copy->visual()->listener(), copy.get());
    // Cloning must not redirect the original's visual to the copy.
    EXPECT_EQ(o->visual()->listener(), o.get());
    // The copy's flasher blinks the copy's lamp.
    EXPECT_EQ(copy->flasherTemplates.at("blink").drawables[0], drawableOf(*copy, "lamp"));

    // A visual that outlives its object no longer reports to it.
    const std::shared_ptr<Visual> kept = copy->visual();
    copy.reset();
    EXPECT_EQ(kept->listener(), nullptr);
}

} // namespace
} // namespace vx::test
