// The in-game head-up windows in the running client on the screen bench: a four-player game on
// "crossroads" served by the loopback game server (the overclock list of its state, the
// "OverclockStarted" and "OrdersSubmitted" pushes, a game not started yet), and an offline game on
// "outpost" run by the local server. Clocks count on the bench's manual clock.
#include "app/HudBenchGame.h"
#include "app/LocalServer.h"
#include "app/LocalServerReset.h"
#include "app/SessionRecords.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/CountdownText.h"
#include "app/screens/GameInfo.h"
#include "app/screens/GameStart.h"
#include "app/screens/GoldClock.h"
#include "support/MissionDialogs.h"
#include "world/HexState.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// The colour the clock font is expected to take once fewer than 30 seconds are left.
const Vector3i red{255, 0, 0};

// Serve the game's state first, then join: the join brings in whatever serveTurn or
// serveNotStarted prepared. Each test gets its own HudBenchGame, so no clock or pushed message
// carries over from one test to the next.
class HudBenchTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests may use the game without
    // checking again that it started.
    void SetUp() override { ASSERT_TRUE(game.start(3)) << game.failure << "\n" << game.bench.trace(); }

    ScreenBench& bench() { return game.bench; }
    // Texts drawn so far into the control's own texture.
    static size_t drawsInto(TextControl& control)
    {
        std::shared_ptr<Texture> texture;
        // A control that has no texture yet counts as zero draws and is not an error.
        if (!control.getTexture(texture) || !texture)
            return 0;
        size_t count = 0;
        // The device's record holds the texts of all render targets, so draws are matched by the
        // control's own texture. The cast is to a reference: on a device that is not the headless
        // one it throws instead of yielding null.
        for (const platform::HeadlessTextDraw& draw :
            dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device()).state().texts)
            count += draw.renderTarget == texture->texture();
        return count;
    }
    // False covers three cases: no panel of that name, a mark that is not a Control, and a mark
    // that is disabled. Only an enabled mark gives true.
    bool submitted(const std::string& name)
    {
        const auto panel = game.panel(name);
        const auto mark = panel ? std::dynamic_pointer_cast<Control>(panel->submitted) : nullptr;
        return mark && mark->enabled;
    }

    HudBenchGame game;
};

TEST_F(HudBenchTest, TheStatesOverclockListStartsAndStopsThePanelClocks)
{
    // The flag after 600 says that the overclock phase is already running. Each entry gives a
    // player, the seconds left and whether that clock is stopped; Dee is left out on purpose.
    game.serveTurn(3, 600, true,
        {HudBenchGame::overclock(HudBenchGame::ann, 45, false), HudBenchGame::overclock(HudBenchGame::bob, 20, true),
            HudBenchGame::overclock(HudBenchGame::cid, 100, false)});
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    EXPECT_EQ(game.clockOf("Ann"), "00:00:45");
    EXPECT_EQ(game.clockOf("Bob"), "00:00:20") << "a submitted player's time is shown, stopped";
    EXPECT_EQ(game.clockOf("Cid"), "00:01:40");
    EXPECT_EQ(game.clockOf("Dee"), "") << "no entry, no clock";
    // An empty text alone could still leave a visible control, so the hidden state is checked too.
    EXPECT_FALSE(game.panel("Dee")->overclock->show);

    // The phase began with the state: 30 s later Ann has 15 s left, in red.
    bench().step(30, 1.0f);
    // Running clocks show allowance minus elapsed time: 45 - 30 = 15 for Ann and 100 - 30 = 70, or
    // 00:01:10, for Cid. Bob's entry came in stopped and stays at 20.
    EXPECT_EQ(game.clockOf("Ann"), "00:00:15");
    EXPECT_EQ(game.panel("Ann")->overclock->getFont()->color, red);
    EXPECT_EQ(game.clockOf("Bob"), "00:00:20");
    EXPECT_EQ(game.clockOf("Cid"), "00:01:10");
    // Now 50 s have passed in all. Ann's 45 - 50 would be negative and is shown as zero, while Cid
    // has 100 - 50 = 50 left.
    bench().step(20, 1.0f);
    EXPECT_EQ(game.clockOf("Ann"), "00:00:00");
    EXPECT_EQ(game.clockOf("Cid"), "00:00:50");
}

TEST_F(HudBenchTest, OverclockStartedCountsDownFromTheLocalClockAndOrdersSubmittedStopsOneClock)
{
    // The allowances come with the state; the phase has not begun.
    game.serveTurn(3, 600, false,
        {HudBenchGame::overclock(HudBenchGame::ann, 90, false), HudBenchGame::overclock(HudBenchGame::bob, 60, false)});
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    // Ten seconds pass on the manual clock with the phase not begun, so a clock that counted too
    // early would show 00:01:20 for Ann.
    bench().step(10, 1.0f);
    EXPECT_EQ(game.clockOf("Ann"), "00:01:30") << "nothing counts before the phase";
    EXPECT_EQ(game.clockOf("Bob"), "00:01:00");

    // The push names just the game and carries no start time, which is why the client has to take
    // the start from its own clock.
    bench().server()->pushValue("OverclockStarted", wire::i(HudBenchGame::gameId));
    // The push is handled in a later frame, so the bench steps until the flag turns. Stopping
    // right there keeps the wall clock in the same second as the recorded start.
    ASSERT_TRUE(bench().stepUntil([&] { return bench().app().inOverclock; }));
    const int64_t started = bench().app().overclockStart;
    EXPECT_EQ(started, bench().clock().wallClock().seconds);
    bench().step(12, 1.0f);
    // Elapsed time is read from the same clock the client counts by, so the expected texts follow
    // it exactly. With 12 s gone, Ann shows 00:01:18 and Bob 00:00:48.
    const int64_t elapsed = bench().clock().wallClock().seconds - started;
    EXPECT_EQ(game.clockOf("Ann"), CountdownText::format(static_cast<int32_t>(90 - elapsed)));
    EXPECT_EQ(game.clockOf("Bob"), CountdownText::format(static_cast<int32_t>(60 - elapsed)));

    // Bob's orders are in with 41 s left: his mark lights and his clock stops there.
    EXPECT_FALSE(submitted("Bob"));
    // The pushed 41 differs from the roughly 48 s Bob's local count has reached, so seeing
    // 00:00:41 proves that the message's value replaced the local one.
    bench().server()->pushValue("OrdersSubmitted",
        wire::st({{"gameId", wire::i(HudBenchGame::gameId)}, {"playerId", wire::i(HudBenchGame::bob)},
            {"turn", wire::i(3)}, {"overclockStopped", wire::b(true)}, {"overclockRemaining", wire::i(41)}}));
    ASSERT_TRUE(bench().stepUntil([&] { return submitted("Bob"); })) << bench().trace();
    EXPECT_FALSE(submitted("Ann"));
    EXPECT_EQ(game.clockOf("Bob"), "00:00:41");
    EXPECT_TRUE(game.panel("Bob")->clockStopped);
    // Ann's text is kept for comparison instead of being worked out, since the steps spent waiting
    // for the push also move the clock.
    const std::string annBefore = game.clockOf("Ann");
    bench().step(5, 1.0f);
    EXPECT_EQ(game.clockOf("Bob"), "00:00:41");
    EXPECT_NE(game.clockOf("Ann"), annBefore) << "the other clocks run on";
}

TEST_F(HudBenchTest, ClocksAreRedrawnOnlyWhenTheirSecondChanges)
{
    // With 300 s the overclock clock cannot reach zero during the run, so its text keeps changing
    // once a second throughout.
    game.serveTurn(3, 600, true, {HudBenchGame::overclock(HudBenchGame::ann, 300, false)});
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    // Two frames let both clocks appear before the counts are taken, so their first draws are not
    // part of the difference.
    bench().step(2);
    TextControl& gold = *game.root().goldClock->remaining;
    TextControl& overclock = *game.panel("Ann")->overclock;
    const size_t goldBefore = drawsInto(gold);
    const size_t overclockBefore = drawsInto(overclock);
    const std::string goldText = gold.text;
    bench().step(1000);
    // 1000 frames of 1/60 s cross 16 or 17 whole seconds.
    EXPECT_NE(gold.text, goldText);
    // A clock that redrew in every frame would add about 1000 draws here. The range of 16 to 18
    // covers the whole seconds crossed, plus one spare draw.
    EXPECT_GE(drawsInto(gold) - goldBefore, 16u);
    EXPECT_LE(drawsInto(gold) - goldBefore, 18u);
    EXPECT_GE(drawsInto(overclock) - overclockBefore, 16u);
    EXPECT_LE(drawsInto(overclock) - overclockBefore, 18u);
}

TEST_F(HudBenchTest, GameInformationShowsTheCrossroadsGameAndItsTurn)
{
    game.serveTurn(3);
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    const GameInfo& info = *game.root().info;
    EXPECT_TRUE(info.show);
    // Turn 3 was served and the window shows 2, one less. The number in brackets is the game's
    // number.
    EXPECT_EQ(info.turnText->text, "Turn: 2 [31]");
    EXPECT_EQ(info.map->text, currentMap()->name);
    // The expected points and turn limit are read from the current state, so the test holds for
    // whatever values the served game has.
    const HexState& shown = *GameContext::instance()->currentState;
    EXPECT_EQ(info.victoryPoints->text, "To Win: " + std::to_string(shown.victoryPoints));
    EXPECT_EQ(info.turnLimitText->text, "Turn Limit: " + std::to_string(shown.turnLimit));
    // The panels in seat order with their names, points and team numbers.
    ASSERT_EQ(game.players()->entries.size(), 4u);
    for (const auto& [name, panel] : game.players()->entries) {
        EXPECT_EQ(panel->playername->text, name);
        // The space before the T belongs to the mark: it parts the team number from the points,
        // and is written for a team with more than one member.
        EXPECT_NE(panel->victoryPoints->text.find(" T"), std::string::npos) << name << ": two teams of two";
    }
    EXPECT_TRUE(game.panel("Ann")->victoryPoints->text.ends_with(" T1")) << game.panel("Ann")->victoryPoints->text;
    EXPECT_TRUE(game.panel("Bob")->victoryPoints->text.ends_with(" T2")) << game.panel("Bob")->victoryPoints->text;
}

TEST_F(HudBenchTest, AGameNotStartedShowsTheScheduledStartAndExitLeaves)
{
    game.serveNotStarted(90);
    // No turn can be edited before the start, so the join is followed until the screen waits for
    // the start and joinAndEdit is not used.
    ASSERT_TRUE(game.joinUntil([&] { return game.root().currentMode() == GameUiMode::AwaitingStart; }))
        << bench().trace();
    const GameStart& start = *game.root().waitingToStart;
    // The window is restored in its waiting state and leaves it when the first positive countdown
    // is set, which takes some frames after the join.
    ASSERT_TRUE(bench().stepUntil([&] { return !start.waiting; })) << bench().trace();
    EXPECT_TRUE(start.show);
    EXPECT_EQ(start.heading->text, "Game Scheduled");
    EXPECT_TRUE(start.remaining->show);
    // Just the start of the text is compared, because frames have passed since the 90 s were
    // served. Any count from 00:01:30 down to 00:01:00 fits.
    EXPECT_EQ(start.remaining->text.rfind("Remaining: 00:01:", 0), 0u) << start.remaining->text;
    EXPECT_EQ(game.root().info->turnText->text.rfind("Turn: 0 [", 0), 0u);
    EXPECT_EQ(game.root().info->turnLimitText->text, "Turn Limit: 0");
    // The players column does not exist until the game has started, so code that runs in this mode
    // has to expect null.
    EXPECT_EQ(game.players(), nullptr);

    // The start comes due: waiting, the countdown closed.
    bench().step(95, 1.0f);
    // 95 s is more than the scheduled 90, so the count has run past zero and not merely reached
    // it.
    EXPECT_TRUE(start.waiting);
    EXPECT_EQ(start.heading->text, "Waiting For Game To Start");
    EXPECT_FALSE(start.remaining->show);

    ASSERT_TRUE(bench().click("gameUi/waitingToStart/exit")) << bench().trace();
    // The click is worked off in the following frames; the client state is read after those.
    bench().step(3);
    EXPECT_EQ(bench().app().clientState(), ClientState::Menu);
    // The client is back in the menu before the request is sure to have reached the server, so
    // this is waited for separately.
    EXPECT_TRUE(bench().stepUntil([&] { return !bench().server()->requestsOf("UnsubscribeFromGame").empty(); }));
}

TEST_F(HudBenchTest, APressOnAPlayersPanelOpensHisAwardsAndAsksForHisStatistics)
{
    game.serveTurn(3);
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    // The press lands on the first panel, through its parts.
    const std::shared_ptr<PlayerControl> first = game.players()->entries.front().second;
    ASSERT_TRUE(bench().click("gameUi/players/player")) << bench().trace();
    const auto dialogs = bench().shown<AwardsDlg>();
    ASSERT_EQ(dialogs.size(), 1u) << bench().trace();
    EXPECT_EQ(dialogs[0]->layer, WindowLayer::system);
    // The dialog opens without waiting for the statistics; the request is looked for in later
    // frames.
    ASSERT_TRUE(bench().stepUntil([&] { return !bench().server()->requestsOf("GetPlayerStats").empty(); }));
    // The request must carry the id of the very panel that was pressed, not that of the local
    // player as such.
    EXPECT_EQ(bench().server()->requestsOf("GetPlayerStats")[0].intParam(0), first->playerId);
}

// The awards dialog's definition is not one: the press opens nothing and asks for nothing.
class HudBenchWithoutAwardsTest : public HudBenchTest {
protected:
    // The base SetUp is not called, because the game must be started once, with the replaced
    // definition already in place. The replacement describes a plain Window, so no AwardsDlg can
    // come out of it.
    void SetUp() override
    {
        ASSERT_TRUE(game.start(3, {{"definitions/ui/awardsDlg.bp2", "A0\nobject Window { name = \"notAwards\"; }\n"}}))
            << game.failure << "\n" << game.bench.trace();
    }
};

TEST_F(HudBenchWithoutAwardsTest, APressWithoutTheAwardsDialogSendsNoRequest)
{
    game.serveTurn(3);
    ASSERT_TRUE(game.joinAndEdit()) << bench().trace();
    ASSERT_TRUE(bench().click("gameUi/players/player")) << bench().trace();
    // Twenty frames give a wrongly sent request time to arrive; checked right after the click, an
    // empty list would prove little.
    bench().step(20);
    EXPECT_TRUE(bench().shown<AwardsDlg>().empty());
    // The trace line shows that the press did reach the panel, so the missing dialog and request
    // are not just the result of a click that missed.
    EXPECT_TRUE(bench().traced("no awards dialog for player")) << bench().trace();
    EXPECT_TRUE(bench().server()->requestsOf("GetPlayerStats").empty());
}

// --------------------------------------------------------------------------- offline

class OfflineHudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        // The conductor belongs to the running app, so the local server can be attached to it
        // after the bench has started and before a map is started.
        LocalServer::instance()->attach(std::dynamic_pointer_cast<SocketConductor>(bench.app().conductor));
        // A fixed seed keeps the game's setup the same from run to run.
        LocalServer::instance()->setupSeedSource = [] { return 23u; };
    }
    // The local server and the session records are singletons that outlive the fixture, so what a
    // test left in them is cleared here. The bench member still exists at this point, as it is
    // destroyed after TearDown.
    void TearDown() override
    {
        resetLocalServer();
        SessionRecords::instance()->inventory = {};
    }

    ScreenBench bench;
};

TEST_F(OfflineHudTest, AnOutpostGameShowsItsInformationGoldAndPlayersWithTheComputerOne)
{
    ASSERT_TRUE(LocalServer::instance()->startMap("outpost")) << bench.trace();
    // Mission dialogs would hold the game up, so they are closed while stepping. Either editing
    // state will do, since the checks below do not depend on which comes first.
    ASSERT_TRUE(stepClosingMissionDialogs(bench, [&] {
        const ClientState now = bench.app().clientState();
        return now == ClientState::EditDeck || now == ClientState::EditTurn;
    })) << bench.trace();
    bench.step(2);
    GameUi3& root = *GameFlowState::instance()->rootScreen;
    const HexState& shown = *GameContext::instance()->currentState;
    EXPECT_EQ(root.info->map->text, currentMap()->name);
    EXPECT_EQ(root.info->turnText->text.rfind("Turn: 0 [", 0), 0u) << root.info->turnText->text;
    EXPECT_EQ(root.info->victoryPoints->text, "To Win: " + std::to_string(shown.victoryPoints));

    // The gold comes from the state being edited, looked up by the session's own player id. The
    // lookup can yield null, hence the check before it is used.
    const Player* me = GameContext::instance()->editState->findPlayer(ClientSession::instance()->playerId);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(root.goldClock->gold->text, std::to_string(me->gold));

    ASSERT_NE(root.players, nullptr);
    std::shared_ptr<PlayerControl> cpu;
    ASSERT_TRUE(root.players->findPlayerControl("CPU 1", cpu)) << "the computer player's panel";
    EXPECT_EQ(cpu->playername->text, "CPU 1");
    // The panel keeps its id signed while the computer ids are unsigned, so the value is cast
    // before the test.
    EXPECT_TRUE(Player::isCpuId(static_cast<uint32_t>(cpu->playerId)));
    std::shared_ptr<PlayerControl> mine;
    ASSERT_TRUE(root.players->findPlayerControl(PlayerNames::instance()->getName(me->id), mine));
    // Each panel shows its player's own points, with the team's number when the team has more
    // than one member.
    const HexState& edit = *GameContext::instance()->editState;
    std::map<int32_t, int32_t> teams; // team -> members
    for (const Player& player : edit.players)
        ++teams[player.team];
    // One panel for each player: with equal counts, a missing or doubled panel cannot slip through
    // the lookups by name below.
    ASSERT_EQ(root.players->entries.size(), edit.players.size());
    for (const Player& player : edit.players) {
        std::shared_ptr<PlayerControl> panel;
        ASSERT_TRUE(root.players->findPlayerControl(PlayerNames::instance()->getName(player.id), panel));
        const int32_t members = teams[player.team];
        const std::string points = std::to_string(player.victoryPoints);
        const std::string& text = panel->victoryPoints->text;
        // With a mark, "7 T2" is cut at the space to "7". Without one, find gives npos and substr
        // returns the whole text.
        EXPECT_EQ(text.substr(0, text.find(' ')), points) << player.id;
        // Comparing two truth values checks both directions: a mark missing in a shared team
        // fails, and so does a mark on a player who is alone.
        EXPECT_EQ(panel->victoryPoints->text.find(" T") != std::string::npos, members > 1) << player.id;
    }
}

} // namespace
