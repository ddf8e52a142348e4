#include "PlaybackFixtures.h"

#include "world/HexPlayback.h"
#include "world/PlaybackBuff.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackEffect.h"
#include "world/PlaybackEliminated.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackPromotion.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOccupied.h"
#include "world/PlaybackShootUnit.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vx::test::makeUnit;

// A playback on a small state whose units have scripted displays.
struct PlaybackRun {
    PlaybackRun()
    {
        state.players = {vx::test::makePlayer(1, 0), vx::test::makePlayer(5, 1)};
        state.units.push_back(makeUnit(10, 1, {0, 0}));
        state.units.push_back(makeUnit(11, 5, {1, 0}));
        state.onRestored();
        state.setDisplayFactory(factory);
        playback.state = &state;
        playback.playing = true;
    }
    bool step(float dt)
    {
        const bool goesOn = playback.applyEvents(dt, refresh, error);
        ++steps;
        return goesOn;
    }
    template <class E, class... A>
    std::shared_ptr<E> add(A&&... args)
    {
        auto event = std::make_shared<E>(std::forward<A>(args)...);
        playback.events.push_back(event);
        return event;
    }
    vx::test::ScriptedDisplay& display(int32_t id) { return *factory->displays.at(id); }

    vx::HexState state;
    std::shared_ptr<vx::test::ScriptedDisplayFactory> factory = std::make_shared<vx::test::ScriptedDisplayFactory>();
    vx::HexPlayback playback;
    bool refresh = false;
    bool error = false;
    int steps = 0;
};

} // namespace

TEST(HexPlaybackTest, EmptyPlaybackEndsOnceEveryUnitIsIdle)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.display(11).busy = true;
    EXPECT_TRUE(run.step(0.016f));
    EXPECT_TRUE(run.step(0.016f));
    run.display(11).busy = false;
    EXPECT_FALSE(run.step(0.016f));
    EXPECT_FALSE(run.error);

    // Switched off: nothing moves, not even the clock.
    run.playback.playing = false;
    run.add<vx::PlaybackPromotion>(0, 5u, 3);
    EXPECT_TRUE(run.step(1.0f));
    EXPECT_EQ(run.playback.events.size(), 1u);
    EXPECT_FLOAT_EQ(run.playback.elapsed, 0.048f);
}

// Events due together start one per step, in list order; a tick is a due time in milliseconds.
TEST(HexPlaybackTest, OneStartPerStepAtItsTick)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackPromotion>(0, 5u, 1);
    run.add<vx::PlaybackPromotion>(0, 5u, 2);
    run.add<vx::PlaybackPromotion>(0, 5u, 3);
    run.add<vx::PlaybackPromotion>(50, 5u, 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(run.step(0.0f));
        EXPECT_TRUE(run.refresh);
        EXPECT_EQ(services.log->lines.size(), static_cast<size_t>(i + 1));
    }
    EXPECT_EQ(services.log->lines.back(), "Bo has been promoted to the rank of Corporal!");
    EXPECT_TRUE(run.step(0.049f));
    EXPECT_EQ(services.log->lines.size(), 3u);
    EXPECT_FALSE(run.refresh);
    EXPECT_TRUE(run.step(0.002f));
    EXPECT_EQ(services.log->lines.size(), 4u);
    EXPECT_EQ(run.playback.running.size(), 1u);
    // Started events that do not run finish on the next step; then the playback ends.
    EXPECT_FALSE(run.step(0.0f));
    EXPECT_TRUE(run.playback.running.empty());
    const std::string trace = guard.debugOutput().text();
    EXPECT_NE(trace.find("can apply at 50"), std::string::npos);
    EXPECT_NE(trace.find("apply at 50"), std::string::npos);
}

// A mission dialog holds every later event back while the clock runs on; once it is closed the
// events that became due start one per step.
TEST(HexPlaybackTest, DialogHoldsThePlaybackUntilClosed)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    vx::PlaybackMessage built(0, 0, "", "bridge", 0);
    auto reader = vx::test::readerOf(vx::test::documentOf(built));
    std::shared_ptr<vx::PlaybackEvent> message;
    ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, message));
    run.playback.events.push_back(message);
    run.add<vx::PlaybackPromotion>(20, 5u, 1);
    run.add<vx::PlaybackPromotion>(30, 5u, 2);

    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(services.dialogs->opened, std::vector<std::string>{"ui/missiondialogs/bridge"});
    EXPECT_EQ(run.playback.blockingCount, 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(run.step(0.1f));
    EXPECT_TRUE(services.log->lines.empty());
    EXPECT_NEAR(run.playback.elapsed, 0.5f, 1e-5);

    services.dialogs->last->close();
    EXPECT_TRUE(run.step(0.0f)); // the message finishes, the block is released, the first starts
    EXPECT_EQ(run.playback.blockingCount, 0);
    EXPECT_EQ(services.log->lines.size(), 1u);
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(services.log->lines.size(), 2u);
    EXPECT_FALSE(run.step(0.0f));
}

// A dialog that cannot be opened holds nothing; with the log switched off no dialog opens and no
// line is written.
TEST(HexPlaybackTest, MessagesWithoutDialogs)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    for (bool logOn : {true, false}) {
        PlaybackRun run;
        services.log->lines.clear();
        vx::GameLogger::instance()->enabled = logOn;
        auto missing = run.add<vx::PlaybackMessage>(0, 0, "", "missing", 0);
        missing->blocking = true; // as read from text
        run.add<vx::PlaybackMessage>(0, 0, "?player=5 crossed the river", "", 0);
        EXPECT_TRUE(run.step(0.0f));
        EXPECT_EQ(run.playback.blockingCount, 1);
        EXPECT_TRUE(run.step(0.0f)); // the message finished at once and released the block
        EXPECT_EQ(run.playback.blockingCount, 0);
        EXPECT_FALSE(run.step(0.0f));
        if (logOn)
            EXPECT_EQ(services.log->lines, std::vector<std::string>{"Bo crossed the river"});
        else
            EXPECT_EQ(services.log->lines, std::vector<std::string>{});
    }
    EXPECT_EQ(services.dialogs->opened, std::vector<std::string>{"ui/missiondialogs/missing"});
}

// An elimination is reported to the owner; a later one for the same player replaces it.
TEST(HexPlaybackTest, EliminationsAreReported)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackEliminated>(0, 7u, 3u);
    run.add<vx::PlaybackEliminated>(0, 9u, 0u);
    run.add<vx::PlaybackEliminated>(0, 7u, 4u);
    run.step(0.0f);
    EXPECT_EQ(run.playback.eliminations, (std::map<uint32_t, uint32_t>{{7, 3}}));
    run.playback.eliminations.clear();
    run.step(0.0f);
    run.step(0.0f);
    EXPECT_EQ(run.playback.eliminations, (std::map<uint32_t, uint32_t>{{7, 4}, {9, 0}}));
}

// Direct damage starts once its unit is idle, runs while the display shows it, then holds the
// unit for a second: an event on the unit waits for that.
TEST(HexPlaybackTest, DirectDamageRunsAndHoldsItsUnit)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackDirectDamage>(0, 11, 100, true, false);
    run.add<vx::PlaybackGold>(0, 25, 11);
    run.display(11).busy = true;
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_TRUE(run.display(11).notes.empty());
    run.display(11).busy = false;
    EXPECT_TRUE(run.step(0.0f));
    // The fatal flag follows the unit's remaining hit points, not the recorded one.
    EXPECT_EQ(run.display(11).notes, std::vector<std::string>{"directDamage 100 critical fatal"});
    EXPECT_FALSE(run.refresh);
    run.display(11).busy = true; // the damage animation
    EXPECT_TRUE(run.step(0.5f));
    EXPECT_EQ(run.playback.running.size(), 1u);
    run.display(11).busy = false;
    EXPECT_TRUE(run.step(0.0f)); // finished; the hold starts
    ASSERT_EQ(run.playback.holds.size(), 1u);
    EXPECT_EQ(run.playback.holds[0].unitId, 11);
    EXPECT_TRUE(run.step(0.6f));
    EXPECT_TRUE(run.step(0.3f));
    EXPECT_EQ(run.display(11).notes.size(), 1u);
    EXPECT_TRUE(run.step(0.1f)); // a second has passed: the hold ends, and the gold may start
    EXPECT_TRUE(run.playback.holds.empty());
    EXPECT_EQ(run.display(11).notes.back(), "gold 25");
    EXPECT_FALSE(run.step(0.0f));
}

// An effect plays whatever its tick and keeps its units busy until its display has finished.
TEST(HexPlaybackTest, EffectKeepsItsUnitsBusy)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    auto effect = run.add<vx::PlaybackEffect>(90, "unitdisplays/artilleryHit", vx::HexCoord(1, 0));
    effect->units = {11, 99};
    run.add<vx::PlaybackGold>(0, 5, 11);
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(run.factory->effects, std::vector<std::string>{"unitdisplays/artilleryHit 1,0"});
    EXPECT_EQ(vx::PlaybackEvent::findUnit(run.state, 11)->busyCount, 1);
    EXPECT_TRUE(run.step(0.2f));
    EXPECT_TRUE(run.display(11).notes.empty());
    run.factory->lastEffect->finished = true;
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(vx::PlaybackEvent::findUnit(run.state, 11)->busyCount, 0);
    EXPECT_EQ(run.display(11).notes, std::vector<std::string>{"gold 5"});
}

// A start that fails keeps the event at the head and reports the error for that step.
TEST(HexPlaybackTest, FailedStartStaysAtTheHead)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.factory->none = true;
    run.add<vx::PlaybackEffect>(0, "unitdisplays/artilleryHit", vx::HexCoord(1, 0));
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_TRUE(run.error);
    EXPECT_EQ(run.playback.events.size(), 1u);
    EXPECT_NE(guard.debugOutput().text().find("playback event failed"), std::string::npos);
}

// A readiness error (a building that is not there) is traced and asserted once for the event, not
// on every step; the playback goes on waiting.
TEST(HexPlaybackTest, ReadinessErrorReportedOncePerEvent)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackSetOccupied>(3, true, 10, 77);
    run.add<vx::PlaybackSetOccupied>(4, true, 10, 78);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(run.step(0.1f));
        EXPECT_FALSE(run.error);
    }
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    const std::string trace = guard.debugOutput().text();
    const std::string line = "error in playback event on turn 4: PlaybackSetOccupied tick: 3 buildingId 77 not found";
    const size_t first = trace.find(line);
    ASSERT_NE(first, std::string::npos) << trace;
    EXPECT_NE(trace.find(line, first + 1), std::string::npos); // the assertion's own report
    // The head changed: the next event reports its own error once.
    run.playback.events.pop_front();
    run.step(0.1f);
    run.step(0.1f);
    EXPECT_EQ(guard.messageBox().shown().size(), 2u);
}

// A present building is told and takes the flag.
TEST(HexPlaybackTest, OccupiedBuilding)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackSetOccupied>(3, true, 11, 10);
    EXPECT_TRUE(run.step(0.003f));
    EXPECT_FALSE(run.refresh);
    EXPECT_TRUE(vx::PlaybackEvent::findUnit(run.state, 10)->occupied);
    EXPECT_EQ(run.display(10).notes, std::vector<std::string>{"occupied 11"});
}

// After a shot has played, the target is held a tenth of a second: its removal waits for that.
TEST(HexPlaybackTest, ShotHoldsItsTargetBeforeTheNextEvent)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    PlaybackRun run;
    run.add<vx::PlaybackShootUnit>(0, 10, 11, 30, false, false);
    run.add<vx::PlaybackRemoveUnit>(0, 11);
    auto target = vx::PlaybackEvent::findUnit(run.state, 11);
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(target->busyCount, 1);
    EXPECT_EQ(target->remainingHp, 100); // taken when the shot has played
    run.display(10).busy = true;         // the shooter's firing animation
    EXPECT_TRUE(run.step(0.2f));
    run.display(10).busy = false;
    EXPECT_TRUE(run.step(0.0f));
    EXPECT_EQ(target->remainingHp, 70);
    EXPECT_EQ(target->busyCount, 1); // the hold
    EXPECT_TRUE(run.step(0.06f));
    EXPECT_TRUE(vx::PlaybackEvent::findUnit(run.state, 11));
    EXPECT_TRUE(run.step(0.05f)); // the hold runs out and the removal starts in the same step
    EXPECT_FALSE(vx::PlaybackEvent::findUnit(run.state, 11));
    EXPECT_FALSE(run.step(0.0f));
}

// Readiness of the kinds with rules of their own, at a clock time, with unit 11 idle or busy.
TEST(HexPlaybackTest, Readiness)
{
    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    struct Case {
        const char* what;
        std::shared_ptr<vx::PlaybackEvent> event;
        int32_t now;
        bool busy;
        bool ready;
    };
    const std::vector<Case> cases = {
        {"default event at 0", std::make_shared<vx::PlaybackPromotion>(), 0, false, true},
        {"buff before its tick", std::make_shared<vx::PlaybackBuff>(30, 11u, nullptr), 29, false, false},
        {"buff at its tick", std::make_shared<vx::PlaybackBuff>(30, 11u, nullptr), 30, false, true},
        {"buff on a busy unit", std::make_shared<vx::PlaybackBuff>(30, 11u, nullptr), 30, true, false},
        {"buff on a missing unit", std::make_shared<vx::PlaybackBuff>(30, 99u, nullptr), 30, false, true},
        {"move of a busy unit", std::make_shared<vx::PlaybackMove>(0, 11, vx::HexCoord(2, 0), false), 5, true, false},
        {"move of a missing unit", std::make_shared<vx::PlaybackMove>(0, 99, vx::HexCoord(2, 0), false), 5, false,
         false},
        {"message waiting for a busy unit", std::make_shared<vx::PlaybackMessage>(0, 0, "", "", 11), 5, true, false},
        {"message waiting for a missing unit", std::make_shared<vx::PlaybackMessage>(0, 0, "", "", 99), 5, false,
         false},
        {"message waiting for nobody", std::make_shared<vx::PlaybackMessage>(0, 0, "", "", 0), 5, true, true},
        {"effect long before its tick", std::make_shared<vx::PlaybackEffect>(90, "hit", vx::HexCoord(0, 0)), 0, true,
         true},
        {"shot at a busy target", std::make_shared<vx::PlaybackShootUnit>(0, 10, 11, 5, false, false), 5, true, false},
        {"shot at a missing target", std::make_shared<vx::PlaybackShootUnit>(0, 10, 99, 5, false, false), 5, false,
         false},
        {"shot between idle units", std::make_shared<vx::PlaybackShootUnit>(0, 10, 11, 5, false, false), 5, false,
         true},
    };
    for (const auto& c : cases) {
        PlaybackRun run;
        run.display(11).busy = c.busy;
        bool error = true;
        EXPECT_EQ(c.event->canApply(c.now, run.state, error), c.ready) << c.what;
        EXPECT_FALSE(error) << c.what;
    }
}
