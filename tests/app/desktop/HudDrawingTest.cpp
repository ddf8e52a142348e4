// The in-game head-up windows drawn by the running client on Mesa (SDL's offscreen driver),
// through the screen bench on the loopback game server: a four-player game on "crossroads" in
// turn editing, one player's overclock clock under 30 s, and a game waiting for its scheduled
// start. Each picture is written to the test-output folder.
#include "ScreenDrawingTest.h"
#include "app/HudBenchGame.h"
#include "app/screens/GameInfo.h"
#include "app/screens/GameStart.h"
#include "app/screens/GoldClock.h"
#include "support/DrawingTest.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vx {
namespace hudDrawingTest {

using test::HudBenchGame;

using test::rgbOf;

class HudDrawingTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(game.start(3)) << game.failure << "\n" << game.bench.trace();
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        game.bench.stop();
        DrawingTest::TearDown();
    }

    // Pixels of the last picture inside the window (2 px clear of its edges) that are plainly of
    // the colour's kind: red ink or green ink.
    int inkOf(const Window& window, bool redInk) const
    {
        const Image& picture = game.bench.picture();
        const platform::Rect& r = window.absoluteRect;
        int count = 0;
        for (int y = r.top + 2; y < r.bottom - 2 && y < picture.height; ++y)
            for (int x = r.left + 2; x < r.right - 2 && x < picture.width; ++x) {
                const uint32_t p = picture.at(x, y);
                const int red = static_cast<int>(p >> 16 & 0xff);
                const int green = static_cast<int>(p >> 8 & 0xff);
                const int blue = static_cast<int>(p & 0xff);
                const int main = redInk ? red : green;
                const int other = redInk ? green : red;
                count += main > 150 && other < 90 && blue < 90;
            }
        return count;
    }

    HudBenchGame game;
};

TEST_F(HudDrawingTest, FourPanelsGameInformationAndGoldWithALowOverclockClock)
{
    game.serveTurn(3, 600, true,
        {HudBenchGame::overclock(HudBenchGame::ann, 200, false), HudBenchGame::overclock(HudBenchGame::bob, 25, false),
            HudBenchGame::overclock(HudBenchGame::cid, 60, true)});
    ASSERT_TRUE(game.joinAndEdit()) << game.bench.trace();
    game.bench.step(3);
    game.bench.screenshot("Hud_crossroadsTurnEditing");

    ASSERT_EQ(game.players()->entries.size(), 4u);
    for (const auto& [name, panel] : game.players()->entries) {
        SCOPED_TRACE(name);
        // The colour strip shows the player's colour, well inside it.
        const platform::Rect& strip = panel->playerColor->absoluteRect;
        ASSERT_NE(panel->playerColor->visual, nullptr);
        game.bench.expectColour((strip.left + strip.right) / 2, (strip.top + strip.bottom) / 2,
            rgbOf(panel->playerColor->visual), 12);
        game.bench.expectInk(*panel->playername);
        game.bench.expectInk(*panel->victoryPoints);
    }
    // Each seat has a colour of its own.
    EXPECT_NE(game.panel("Ann")->playerColor->visual, game.panel("Bob")->playerColor->visual);

    // Bob's 25 s are red, Ann's 200 s green.
    const auto& low = *game.panel("Bob")->overclock;
    const auto& high = *game.panel("Ann")->overclock;
    EXPECT_EQ(low.text, "00:00:25");
    EXPECT_GE(inkOf(low, true), 20) << "the low clock's ink is red";
    EXPECT_EQ(inkOf(low, false), 0);
    EXPECT_GE(inkOf(high, false), 20) << "the other clock's ink is green";
    EXPECT_EQ(inkOf(high, true), 0);
    EXPECT_EQ(game.bench.inkCount(*game.panel("Dee")->overclock), 0) << "no clock without an allowance";

    const GameInfo& info = *game.root().info;
    for (const auto* text : {info.map.get(), info.victoryPoints.get(), info.turnText.get(), info.turnLimitText.get()})
        game.bench.expectInk(*text);
    const GoldClock& gold = *game.root().goldClock;
    game.bench.expectInk(*gold.gold);
    EXPECT_GE(inkOf(*gold.remaining, false), 20) << "ten minutes left: green";
}

TEST_F(HudDrawingTest, TheWaitingWindowShowsTheScheduledStart)
{
    game.serveNotStarted(100);
    ASSERT_TRUE(game.joinUntil([&] {
        const auto& start = game.root().waitingToStart;
        return game.root().currentMode() == GameUiMode::AwaitingStart && start && !start->waiting;
    })) << game.bench.trace();
    game.bench.step(30);
    game.bench.screenshot("Hud_gameScheduled");
    const GameStart& start = *game.root().waitingToStart;
    const platform::Rect& box = start.absoluteRect;
    game.bench.expectColour(box.left + 4, (box.top + box.bottom) / 2, rgbOf(start.visual), 12);
    game.bench.expectInk(*start.heading);
    EXPECT_GE(inkOf(*start.remaining, false), 20) << "100 s away: a green countdown";
    std::shared_ptr<Window> exit;
    ASSERT_TRUE(start.findDescendant("exit", exit));
    game.bench.expectInk(*exit);
    EXPECT_EQ(game.bench.inkCount(*game.root().goldClock), 0) << "no gold clock before the start";

    // The start is due: waiting, and the countdown gone from the picture.
    game.bench.step(105, 1.0f);
    game.bench.step(30);
    game.bench.screenshot("Hud_waitingToStart");
    EXPECT_EQ(start.heading->text, "Waiting For Game To Start");
    game.bench.expectInk(*start.heading);
    EXPECT_EQ(inkOf(*start.remaining, false) + inkOf(*start.remaining, true), 0);
}

} // namespace hudDrawingTest
}
