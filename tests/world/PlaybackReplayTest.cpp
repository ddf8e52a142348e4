#include "PlaybackFixtures.h"
#include "support/TestMaps.h"

#include "world/ArmorBuff.h"
#include "world/HexMap.h"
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
#include "world/TurnContext.h"
#include "world/Weapon.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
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

    // A copy of the state to play a view's events on, with displays that draw nothing.
    std::unique_ptr<HexState> replayCopy()
    {
        auto copy = copyOfState();
        copy->setDisplayFactory(std::make_shared<vx::NullDisplayFactory>());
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
    // The captor's name is not known here.
    EXPECT_EQ(services.log->lines, std::vector<std::string>{" captured your Unit 3"});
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

namespace {

// One line per view event: its class, tick and the fields that matter here.
std::string describe(const vx::PlaybackEvent& event)
{
    std::string line = std::string(event.getClassName()) + " " + std::to_string(event.tick);
    if (auto* add = dynamic_cast<const vx::PlaybackAddUnit*>(&event))
        line += " " + std::to_string(add->unit->id) + " at " + std::to_string(add->unit->position.x) + "," +
                std::to_string(add->unit->position.y);
    else if (auto* remove = dynamic_cast<const vx::PlaybackRemoveUnit*>(&event))
        line += " " + std::to_string(remove->unitId);
    else if (auto* shot = dynamic_cast<const vx::PlaybackShootUnit*>(&event))
        line += " " + std::to_string(shot->unitId) + ">" + std::to_string(shot->targetId);
    else if (auto* ground = dynamic_cast<const vx::PlaybackShootGround*>(&event))
        line += " " + std::to_string(ground->unitId) + " at " + std::to_string(ground->targetHex.x) + "," +
                std::to_string(ground->targetHex.y);
    else if (auto* move = dynamic_cast<const vx::PlaybackMove*>(&event))
        line += " " + std::to_string(move->unitId);
    else if (auto* message = dynamic_cast<const vx::PlaybackMessage*>(&event))
        line += " to " + std::to_string(message->playerId) + " " + message->message;
    else if (auto* occupied = dynamic_cast<const vx::PlaybackSetOccupied*>(&event))
        line += " occupier " + std::to_string(occupied->occupierId);
    else if (auto* effect = dynamic_cast<const vx::PlaybackEffect*>(&event)) {
        line += " [";
        for (uint32_t id : effect->units)
            line += " " + std::to_string(id);
        line += " ]";
    }
    return line;
}

// describe of every event of a view, in its order.
std::vector<std::string> describeAll(const PlaybackEvents& view)
{
    std::vector<std::string> out;
    for (const auto& event : view)
        out.push_back(describe(*event));
    return out;
}

} // namespace

// Each player's view: what he sees of each event, then the units that came into or went out of his
// sight, at the event's tick.
TEST_F(PlaybackReplayTest, PlayerViews)
{
    place(walker(1, 1, {1, 4}));
    place(walker(5, 3, {6, 4}));
    place(walker(6, 3, {3, 3}));
    vx::HexPlayback playback;
    auto add = [&](std::shared_ptr<vx::PlaybackEvent> event) { playback.events.push_back(std::move(event)); };
    add(std::make_shared<vx::PlaybackShootUnit>(20, 5, 1, 10, false, false)); // from out of player 1's sight
    add(std::make_shared<vx::PlaybackMove>(30, 6, HexCoord(2, 3), false));    // into sight of each other
    add(std::make_shared<vx::PlaybackMove>(35, 6, HexCoord(3, 3), false));    // and out again
    add(std::make_shared<vx::PlaybackGold>(40, 25, 5));
    add(std::make_shared<vx::PlaybackSetOccupied>(45, true, 6, 1));
    add(std::make_shared<vx::PlaybackMessage>(50, 0, "to all", "", 0));
    add(std::make_shared<vx::PlaybackMessage>(50, 3, "to three", "", 0));
    auto effect = std::make_shared<vx::PlaybackEffect>(60, "boom", HexCoord(4, 4)); // a neighbour is in sight
    effect->units = {1, 5};
    add(effect);

    const std::vector<std::pair<uint32_t, std::vector<std::string>>> views = {
        {1,
         {"PlaybackAddUnit 20 5 at 6,4", "PlaybackShootUnit 20 5>1", "PlaybackRemoveUnit 20 5",
          "PlaybackAddUnit 30 6 at 2,3", "PlaybackRemoveUnit 35 6", "PlaybackSetOccupied 45 occupier 0",
          "PlaybackMessage 50 to 1 to all", "PlaybackEffect 60 [ 1 ]"}},
        {3,
         {"PlaybackShootGround 20 5 at 1,4", "PlaybackMove 30 6", "PlaybackAddUnit 30 1 at 1,4", "PlaybackMove 35 6",
          "PlaybackRemoveUnit 35 1", "PlaybackGold 40", "PlaybackMessage 50 to 3 to all",
          "PlaybackMessage 50 to 3 to three", "PlaybackEffect 60 [ 5 ]"}},
    };
    const std::string eventsBefore = vx::test::documentOf(playback);
    for (const auto& [player, expected] : views) {
        auto replay = replayCopy();
        playback.state = replay.get();
        PlaybackEvents view;
        ASSERT_TRUE(playback.filterForPlayer(player, view)) << guard.debugOutput().text();
        EXPECT_EQ(describeAll(view), expected) << "player " << player;
        // The view holds new objects; the events and their list stay as they were.
        for (const auto& event : view)
            EXPECT_EQ(std::find(playback.events.begin(), playback.events.end(), event), playback.events.end());
        EXPECT_EQ(vx::test::documentOf(playback), eventsBefore);
    }
}

// Players filtered together in one replay get what each gets alone: a teammate's unit shows
// enemies to the whole side, and a unit leaving the state's list leaves every view that held it.
TEST_F(PlaybackReplayTest, PlayersFilteredTogetherSeeWhatEachSeesAlone)
{
    place(walker(1, 1, {1, 1}));
    place(walker(2, 2, {8, 1})); // player 1's teammate
    place(walker(5, 3, {8, 4}));
    place(walker(6, 3, {1, 5}));
    vx::HexPlayback playback;
    playback.events.push_back(std::make_shared<vx::PlaybackMove>(10, 2, HexCoord(8, 2), false)); // 5 in sight of 2
    playback.events.push_back(std::make_shared<vx::PlaybackMove>(20, 6, HexCoord(1, 3), false)); // 1 and 6 meet
    playback.events.push_back(std::make_shared<vx::PlaybackRemoveUnit>(30, 5));
    playback.events.push_back(std::make_shared<vx::PlaybackMove>(40, 1, HexCoord(2, 2), false));
    const std::vector<uint32_t> players = {1, 2, 3};
    std::vector<std::vector<std::string>> alone;
    for (const uint32_t player : players) {
        auto replay = replayCopy();
        playback.state = replay.get();
        PlaybackEvents view;
        ASSERT_TRUE(playback.filterForPlayer(player, view)) << guard.debugOutput().text();
        alone.push_back(describeAll(view));
    }
    auto replay = replayCopy();
    playback.state = replay.get();
    std::vector<PlaybackEvents> together;
    ASSERT_TRUE(playback.filterForPlayers(players, together)) << guard.debugOutput().text();
    ASSERT_EQ(together.size(), players.size());
    for (size_t i = 0; i < players.size(); ++i)
        EXPECT_EQ(describeAll(together[i]), alone[i]) << "player " << players[i];
    const auto holds = [](const std::vector<std::string>& view, const std::string& line) {
        return std::find(view.begin(), view.end(), line) != view.end();
    };
    // Player 1 sees unit 5 through his teammate's eyes, and loses it with the unit.
    EXPECT_TRUE(holds(alone[0], "PlaybackAddUnit 10 5 at 8,4")) << ::testing::PrintToString(alone[0]);
    EXPECT_TRUE(holds(alone[0], "PlaybackRemoveUnit 30 5")) << ::testing::PrintToString(alone[0]);
    EXPECT_TRUE(holds(alone[0], "PlaybackAddUnit 20 6 at 1,3")) << ::testing::PrintToString(alone[0]);
}

// A replay follows pursuits as the playback does: a shot sets a hunter after its shooter, and the
// shooter's moves keep the hunter's last sight of it, although no unit pursued at the start.
TEST_F(PlaybackReplayTest, ReplayKeepsUpPursuitsThatShotsBegin)
{
    auto hunter = walker(1, 1, {1, 1});
    hunter->unitAi = vx::UnitAi::PursueAny;
    hunter->weapon = std::make_shared<vx::Weapon>();
    hunter->weapon->damage[vx::UnitType::Ground] = vx::ValueRange(10, 5);
    place(hunter);
    place(walker(5, 3, {3, 1}));
    const PlaybackEvents events = {std::make_shared<vx::PlaybackShootUnit>(10, 5, 1, 10, false, false),
                                   std::make_shared<vx::PlaybackMove>(20, 5, HexCoord(2, 1), false),
                                   std::make_shared<vx::PlaybackMove>(30, 5, HexCoord(2, 2), false)};

    auto played = replayCopy();
    ASSERT_GT(playToEnd(*throughText(events), *played), 0) << guard.debugOutput().text();
    auto replay = replayCopy();
    vx::HexPlayback playback;
    playback.events.assign(events.begin(), events.end());
    playback.state = replay.get();
    std::vector<PlaybackEvents> views;
    ASSERT_TRUE(playback.filterForPlayers({1, 3}, views)) << guard.debugOutput().text();
    const auto pursuer = vx::PlaybackEvent::findUnit(*replay, 1);
    ASSERT_TRUE(pursuer);
    EXPECT_EQ(pursuer->movement, vx::MovementMode::Pursuit);
    EXPECT_EQ(pursuer->lastKnownPosition, HexCoord(2, 2));
    EXPECT_EQ(vx::test::documentOf(*replay), vx::test::documentOf(*played));
}

// Many units of both sides walking about a wide field, far-sighted and short-sighted, with events
// now and then that change more than one unit, units leaving and new ones coming (under ids far
// apart from the others, or the id of a unit gone) and walking on: every player's view is what
// judging every unit after every event gives.
TEST_F(PlaybackReplayTest, LongWalksSeeWhatJudgingEveryUnitSees)
{
    constexpr int32_t width = 40;
    constexpr int32_t height = 30;
    vx::setCurrentMap(vx::test::fieldMap(width, height));
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    constexpr int32_t count = 36;
    for (int32_t id = 1; id <= count; ++id) {
        auto unit = walker(id, static_cast<uint32_t>(id % 3 + 1), {id * 7 % width, id * 11 % height});
        unit->vision = id % 6 == 0 ? 12u : 1 + next(4);
        place(unit);
    }
    vx::HexPlayback playback;
    std::map<int32_t, HexCoord> at;
    for (const auto& unit : state.units)
        at[unit->id] = unit->position;
    for (int32_t tick = 1; tick <= 600; ++tick) {
        if (tick % 97 == 0) {
            playback.events.push_back(std::make_shared<vx::PlaybackGold>(tick, 5, 1));
            continue;
        }
        if (tick % 13 == 0 || tick % 29 == 0) {
            // Shots between units, and at the ground, seen from either end or neither.
            auto shooter = at.begin();
            std::advance(shooter, next(static_cast<uint32_t>(at.size())));
            auto target = at.begin();
            std::advance(target, next(static_cast<uint32_t>(at.size())));
            if (tick % 13 == 0 && shooter->first != target->first)
                playback.events.push_back(std::make_shared<vx::PlaybackShootUnit>(tick, shooter->first, target->first, 0, false, false));
            else
                playback.events.push_back(std::make_shared<vx::PlaybackShootGround>(
                    tick, shooter->first, HexCoord(static_cast<int32_t>(next(width)), static_cast<int32_t>(next(height)))));
            continue;
        }
        if (tick == 300 || tick == 450) {
            const int32_t gone = tick == 300 ? 7 : 12;
            playback.events.push_back(std::make_shared<vx::PlaybackRemoveUnit>(tick, gone));
            at.erase(gone);
            continue;
        }
        if (tick == 150 || tick == 250 || tick == 400) {
            // On a free hex, under ids far above the others; the last takes the id of unit 7, gone
            // at 300.
            const int32_t id = tick == 400 ? 7 : 100000 + tick;
            HexCoord free;
            do {
                free = HexCoord(static_cast<int32_t>(next(width)), static_cast<int32_t>(next(height)));
            } while (std::any_of(at.begin(), at.end(), [&](const auto& unit) { return unit.second == free; }));
            auto unit = walker(id, static_cast<uint32_t>(tick / 50 % 3 + 1), free);
            unit->vision = tick == 250 ? 12u : 3u;
            playback.events.push_back(std::make_shared<vx::PlaybackAddUnit>(tick, unit));
            at[id] = free;
            continue;
        }
        auto mover = at.begin();
        std::advance(mover, next(static_cast<uint32_t>(at.size())));
        // A step, or now and then a jump of several hexes.
        const int32_t reach = next(10) == 0 ? 9 : 1;
        HexCoord to(std::clamp<int32_t>(mover->second.x + static_cast<int32_t>(next(2 * reach + 1)) - reach, 0, width - 1),
                    std::clamp<int32_t>(mover->second.y + static_cast<int32_t>(next(2 * reach + 1)) - reach, 0, height - 1));
        playback.events.push_back(std::make_shared<vx::PlaybackMove>(tick, mover->first, to, reach > 1));
        mover->second = to;
    }
    const std::vector<uint32_t> players = {1, 2, 3};

    // Judging every unit for every player after every event.
    std::vector<std::vector<std::string>> judged(players.size());
    {
        auto replay = replayCopy();
        std::vector<std::vector<int32_t>> seen;
        for (const uint32_t player : players)
            seen.push_back(replay->visibleUnitIds(player));
        for (const auto& event : playback.events) {
            std::vector<PlaybackEvents> views(players.size());
            for (size_t p = 0; p < players.size(); ++p)
                ASSERT_TRUE(event->addToView(event->tick, players[p], *replay, views[p]));
            ASSERT_TRUE(event->apply(*replay));
            event->finish(*replay);
            for (size_t p = 0; p < players.size(); ++p) {
                const std::vector<int32_t> now = replay->visibleUnitIds(players[p]);
                for (const int32_t id : seen[p])
                    if (std::find(now.begin(), now.end(), id) == now.end())
                        views[p].push_back(std::make_shared<vx::PlaybackRemoveUnit>(event->tick, id));
                for (const int32_t id : now)
                    if (std::find(seen[p].begin(), seen[p].end(), id) == seen[p].end())
                        views[p].push_back(std::make_shared<vx::PlaybackAddUnit>(
                            event->tick, vx::cloneUnit(*vx::PlaybackEvent::findUnit(*replay, id))));
                seen[p] = now;
                const auto more = describeAll(views[p]);
                judged[p].insert(judged[p].end(), more.begin(), more.end());
            }
        }
    }

    auto replay = replayCopy();
    playback.state = replay.get();
    std::vector<PlaybackEvents> together;
    ASSERT_TRUE(playback.filterForPlayers(players, together)) << guard.debugOutput().text();
    ASSERT_EQ(together.size(), players.size());
    size_t comings = 0;
    for (size_t p = 0; p < players.size(); ++p) {
        EXPECT_EQ(describeAll(together[p]), judged[p]) << "player " << players[p];
        comings += static_cast<size_t>(std::count_if(judged[p].begin(), judged[p].end(), [](const std::string& line) {
            return line.rfind("PlaybackAddUnit", 0) == 0;
        }));
    }
    // The walks bring units into and out of sight many times.
    EXPECT_GT(comings, 50u);
}

// A trigger message waits for its unit only in the views that hold the unit.
TEST_F(PlaybackReplayTest, MessagesWaitOnlyForUnitsInTheView)
{
    place(walker(1, 1, {1, 4}));
    place(walker(5, 3, {8, 1})); // out of player 1's sight
    vx::HexPlayback playback;
    playback.events.push_back(std::make_shared<vx::PlaybackMessage>(10, 0, "intro", "", 5));
    playback.events.push_back(std::make_shared<vx::PlaybackMessage>(10, 0, "gone", "", 77));
    for (const auto& [player, waits] : std::vector<std::pair<uint32_t, std::vector<int32_t>>>{{1, {0, 0}}, {3, {5, 0}}}) {
        auto replay = replayCopy();
        playback.state = replay.get();
        PlaybackEvents view;
        ASSERT_TRUE(playback.filterForPlayer(player, view)) << guard.debugOutput().text();
        std::vector<int32_t> seen;
        for (const auto& event : view) {
            if (auto message = std::dynamic_pointer_cast<vx::PlaybackMessage>(event))
                seen.push_back(message->waitForUnitId);
        }
        EXPECT_EQ(seen, waits) << "player " << player;
    }
    // The full playback keeps what it recorded.
    EXPECT_EQ(std::static_pointer_cast<vx::PlaybackMessage>(playback.events.front())->waitForUnitId, 5);
}

// The rules tell each move on their channel once. Filtering the views replays the moves without
// telling them again; the client's playback and the rules themselves still tell them.
TEST_F(PlaybackReplayTest, OnlyTheReplayForTheViewsKeepsTheMovesUntold)
{
    place(walker(1, 1, {1, 4}));
    place(walker(5, 3, {6, 4}));
    const PlaybackEvents events = {std::make_shared<vx::PlaybackMove>(10, 5, HexCoord(5, 4), false),
                                   std::make_shared<vx::PlaybackMove>(20, 1, HexCoord(2, 4), false)};
    const auto views = [&](HexState& on) {
        vx::HexPlayback playback;
        playback.events.assign(events.begin(), events.end());
        playback.state = &on;
        std::vector<PlaybackEvents> out;
        return playback.filterForPlayers({1, 3}, out);
    };
    const auto playback = [&](HexState& on) { return playToEnd(*throughText(events), on) > 0; };
    const auto rules = [&](HexState& on) {
        uint32_t seed = on.random;
        std::vector<HexCoord> blockers = on.getLosBlockers();
        std::vector<vx::KillRecord> kills;
        vx::TurnContext ctx{0, seed, on.units, blockers, on.players, on.getTeams(), *vx::currentMap(), kills, nullptr};
        vx::PlaybackEvent::findUnit(on, 5)->moveTo({5, 4}, ctx, false);
        vx::PlaybackEvent::findUnit(on, 1)->moveTo({2, 4}, ctx, false);
        return true;
    };
    struct Case {
        const char* name;
        std::function<bool(HexState&)> play;
        bool told;
    };
    const Case cases[] = {{"views", views, false}, {"playback", playback, true}, {"rules", rules, true}};
    for (const Case& c : cases) {
        auto on = replayCopy();
        guard.debugOutput().clear();
        ASSERT_TRUE(c.play(*on)) << c.name << ": " << guard.debugOutput().text();
        // Played all the same: both units stand where they were sent.
        EXPECT_EQ(vx::PlaybackEvent::findUnit(*on, 5)->position, HexCoord(5, 4)) << c.name;
        EXPECT_EQ(vx::PlaybackEvent::findUnit(*on, 1)->position, HexCoord(2, 4)) << c.name;
        const std::string trace = guard.debugOutput().text();
        for (const char* line : {"unit 5 moves to (5, 4)", "unit 1 moves to (2, 4)"})
            EXPECT_EQ(trace.find(line) != std::string::npos, c.told) << c.name << ": " << line << "\n" << trace;
    }
}

// An event that does not fit the state fails the whole view; what came before stays appended.
TEST_F(PlaybackReplayTest, ViewFailsOnAMissingUnit)
{
    place(walker(1, 1, {1, 4}));
    vx::HexPlayback playback;
    playback.events.push_back(std::make_shared<vx::PlaybackMessage>(1, 0, "first", "", 0));
    playback.events.push_back(std::make_shared<vx::PlaybackMove>(2, 99, HexCoord(2, 3), false));
    playback.events.push_back(std::make_shared<vx::PlaybackMessage>(3, 0, "never", "", 0));
    playback.state = &state;
    PlaybackEvents view;
    EXPECT_FALSE(playback.filterForPlayer(1, view));
    EXPECT_EQ(view.size(), 1u);
    EXPECT_NE(guard.debugOutput().text().find("unit 99 not found for fow check"), std::string::npos);

    // A unit event read without its unit fails when applied, and touches nothing.
    vx::PlaybackAddUnit empty;
    EXPECT_FALSE(empty.apply(state));
    EXPECT_EQ(state.units.size(), 1u);
}
