#include "PlaybackFixtures.h"
#include "TestMaps.h"

#include "world/ArmorBuff.h"
#include "world/HexPlayback.h"
#include "world/NullDisplayFactory.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackEffect.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOccupied.h"
#include "world/PlaybackShootGround.h"
#include "world/PlaybackShootUnit.h"
#include "world/RecordDisplayFactory.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vx::HexCoord;
using vx::HexState;
using vx::PlaybackEvents;
using vx::Unit;

namespace {

// A unit of open ground that sees two hexes far.
std::shared_ptr<Unit> walker(int32_t id, uint32_t owner, const HexCoord& at)
{
    auto unit = vx::test::makeUnit(id, owner, at, 100);
    unit->name = "walker";
    unit->vision = 2;
    unit->terrainSpeeds = {{vx::TerrainType::Open, {3, 1}}};
    unit->rebuildTickCosts();
    return unit;
}

// Players 1 and 2 (team 0) against 3 (team 1) on a 10x6 field of grass.
class PlaybackReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vx::setCurrentMap(vx::test::fieldMap(10, 6));
        ASSERT_TRUE(state.setup("game", 1, "", 300, 20,
                                {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 0), vx::test::makePlayer(3, 1)}));
    }
    void TearDown() override { vx::setCurrentMap(nullptr); }

    void place(std::shared_ptr<Unit> unit) { ASSERT_TRUE(state.insertUnit(unit->position, 0, unit)); }
    std::shared_ptr<Unit> unit(int32_t id) { return vx::PlaybackEvent::findUnit(state, id); }

    // A new state read from the text of this one.
    std::unique_ptr<HexState> copyOfState()
    {
        auto copy = std::make_unique<HexState>();
        auto reader = vx::test::readerOf(vx::test::documentOf(state));
        EXPECT_TRUE(reader && copy->restoreFromReader(*reader)) << guard.debugOutput().text();
        return copy;
    }

    // The playback's text read back, as a client receives it.
    std::shared_ptr<vx::HexPlayback> throughText(const PlaybackEvents& events)
    {
        vx::HexPlayback written;
        written.events.assign(events.begin(), events.end());
        auto back = std::make_shared<vx::HexPlayback>();
        auto reader = vx::test::readerOf(vx::test::documentOf(written));
        EXPECT_TRUE(reader && back->restoreFromReader(*reader)) << guard.debugOutput().text();
        return back;
    }

    // Plays to the end at 20 frames a second; the number of steps taken, or -1 on an error or
    // when it does not end within a bound.
    static int playToEnd(vx::HexPlayback& playback, HexState& on)
    {
        playback.state = &on;
        playback.playing = true;
        for (int step = 1; step <= 2000; ++step) {
            bool refresh = false;
            bool error = false;
            const bool goesOn = playback.applyEvents(0.05f, refresh, error);
            if (error)
                return -1;
            if (!goesOn)
                return step;
        }
        return -1;
    }

    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    HexState state;
};

} // namespace

// A turn recorded through the recording displays, played back on the state as it was before,
// leaves exactly the state the turn left.
TEST_F(PlaybackReplayTest, RecordedTurnReplaysToTheSameState)
{
    place(walker(1, 1, {1, 1}));
    place(walker(2, 3, {3, 1}));
    place(walker(3, 1, {1, 3}));
    place(walker(4, 3, {6, 4}));
    auto before = copyOfState();

    PlaybackEvents recorded;
    auto recorder = std::make_shared<vx::RecordDisplayFactory>(recorded, &state.triggers);
    state.setDisplayFactory(recorder);
    unit(1)->heal(-1); // at tick 0, whatever the factory's tick
    recorder->setTick(10);
    unit(1)->updatePosition({2, 1}, false);
    auto armor = std::make_shared<vx::ArmorBuff>();
    armor->name = "armor";
    armor->timeToLive = 2;
    unit(2)->addBuff(armor->cloneBuff());
    recorder->setTick(20);
    unit(1)->shoot(*unit(2), 30, false);
    unit(2)->applyDamage(30);
    recorder->setTick(30);
    unit(3)->setOwner(2);
    unit(4)->getDisplay()->directDamage(40, true, false);
    unit(4)->applyDamage(40);
    recorder->setTick(55);
    unit(1)->shoot(*unit(2), 90, true);
    unit(2)->applyDamage(90);
    unit(2)->getDisplay()->removed();
    ASSERT_TRUE(state.removeUnit(2));
    recorder->setTick(60);
    unit(4)->getDisplay()->goldEarned(25);
    recorder->playerEliminated(61, 3, 1);

    std::vector<std::string> kinds;
    std::vector<int32_t> ticks;
    for (const auto& event : recorded) {
        kinds.push_back(event->getClassName());
        ticks.push_back(event->tick);
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"PlaybackHealUnit", "PlaybackMove", "PlaybackBuff",
                                               "PlaybackShootUnit", "PlaybackSetOwner", "PlaybackDirectDamage",
                                               "PlaybackShootUnit", "PlaybackRemoveUnit", "PlaybackGold",
                                               "PlaybackEliminated"}));
    EXPECT_EQ(ticks, (std::vector<int32_t>{0, 10, 10, 20, 30, 30, 55, 55, 60, 61}));

    auto playback = throughText(recorded);
    before->setDisplayFactory(std::make_shared<vx::NullDisplayFactory>());
    // The holds after the direct damage (1 s) and the shots set the pace, not the ticks.
    EXPECT_GT(playToEnd(*playback, *before), 20);
    EXPECT_EQ(vx::test::documentOf(*before), vx::test::documentOf(state));
    EXPECT_EQ(playback->eliminations, (std::map<uint32_t, uint32_t>{{3, 1}}));
    EXPECT_EQ(services.log->lines, std::vector<std::string>{"2 captured your Unit 3"});
}

// The triggers are asked on moves, captures and kills; a trigger's message follows its event at
// the same tick, waiting for the unit; a non-fatal shot asks nothing.
TEST_F(PlaybackReplayTest, TriggersFollowTheirEvents)
{
    class Watch : public vx::GameTrigger {
    public:
        bool onMove(std::string& resource, bool& oneShot, int32_t unitId, const HexCoord&) override
        {
            return fire(resource, oneShot, unitId == 1, "moved");
        }
        bool onCapture(std::string& resource, bool& oneShot, int32_t unitId, uint32_t) override
        {
            return fire(resource, oneShot, unitId == 3, "captured");
        }
        bool onKill(std::string& resource, bool& oneShot, int32_t unitId) override
        {
            asked.push_back(unitId);
            return fire(resource, oneShot, true, "killed");
        }
        bool fire(std::string& resource, bool& oneShot, bool match, const char* name)
        {
            if (match) {
                resource = name;
                oneShot = false;
            }
            return match;
        }
        std::vector<int32_t> asked;
    };
    auto watch = std::make_shared<Watch>();
    state.triggers.triggers.push_back(watch);
    place(walker(1, 1, {1, 1}));
    place(walker(2, 3, {3, 1}));
    place(walker(3, 1, {1, 3}));

    PlaybackEvents recorded;
    auto recorder = std::make_shared<vx::RecordDisplayFactory>(recorded, &state.triggers);
    state.setDisplayFactory(recorder);
    recorder->setTick(12);
    unit(1)->updatePosition({2, 1}, false);
    unit(2)->updatePosition({4, 1}, true); // no trigger watches it
    unit(1)->shoot(*unit(2), 10, false);
    unit(3)->setOwner(3);
    recorder->setTick(40);
    unit(1)->shoot(*unit(2), 100, false);
    unit(3)->getDisplay()->directDamage(500, false, true);

    std::vector<std::string> lines;
    for (const auto& event : recorded) {
        std::string line = std::string(event->getClassName()) + " " + std::to_string(event->tick);
        if (auto message = std::dynamic_pointer_cast<vx::PlaybackMessage>(event))
            line += " " + message->resource + " waits for " + std::to_string(message->waitForUnitId) + " to " +
                    std::to_string(message->playerId);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "PlaybackMove 12", "PlaybackMessage 12 moved waits for 1 to 0", "PlaybackMove 12",
                         "PlaybackShootUnit 12", "PlaybackSetOwner 12", "PlaybackMessage 12 captured waits for 3 to 0",
                         "PlaybackShootUnit 40", "PlaybackMessage 40 killed waits for 1 to 0",
                         "PlaybackDirectDamage 40", "PlaybackMessage 40 killed waits for 3 to 0"}));
    EXPECT_EQ(watch->asked, (std::vector<int32_t>{2, 3}));
}

// Without recording nothing becomes an event.
TEST_F(PlaybackReplayTest, NullDisplaysRecordNothing)
{
    place(walker(1, 1, {1, 1}));
    state.setDisplayFactory(std::make_shared<vx::NullDisplayFactory>());
    unit(1)->updatePosition({2, 1}, false);
    unit(1)->heal(-1);
    PlaybackEvents none;
    vx::RecordDisplayFactory recorder(none, nullptr);
    std::shared_ptr<vx::UnitDisplay> display;
    ASSERT_TRUE(recorder.createDisplay(1, 1, "", 9, display));
    display->healed(3); // a recording display without triggers still records
    EXPECT_EQ(none.size(), 1u);
}
