// The tournament page drawn by the running client on Mesa (SDL's offscreen driver), through the
// screen bench: a running round with its four-seat game picked. The texts and the round's
// countdown are inked, and the game's seats are coloured by team: two per team, so seats 0 and 1
// white and seats 2 and 3 green. The picture is written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "app/desktop/ScreenDrawingTest.h"
#include "app/screens/TaskBar.h"
#include "app/screens/TournamentDetails.h"
#include "platform/Platform.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace tournamentDetailsDrawingTest {

using test::ScreenBench;

class TournamentDetailsDrawingTest : public test::BenchDrawingTest {
protected:
    // The page pushed on the menu stack as its openers push it; null when it does not restore.
    std::shared_ptr<TournamentDetails> pushPage()
    {
        std::shared_ptr<MenuBase> restored;
        EXPECT_TRUE(restoreDefinedObject(TournamentDetails::definitionName, restored)) << bench.trace();
        const auto page = std::dynamic_pointer_cast<TournamentDetails>(restored);
        if (page)
            MenuStack::instance()->push(page, WindowScope::session());
        bench.step(5);
        return page;
    }
};

TEST_F(TournamentDetailsDrawingTest, ARunningRoundWithAGamePicked)
{
    const auto page = pushPage();
    ASSERT_TRUE(page);

    const int64_t now = platform::Platform::instance().clock().wallClock().seconds;
    TournamentRecord r;
    r.tournamentId = 42;
    r.name = "Spring Cup";
    r.state = TournamentState::Running;
    r.teamsPerGame = 2;
    r.playersPerTeam = 2;
    r.maxRounds = 2;
    r.minPlayers = 4;
    r.round = 1;
    r.pointCost = 150;
    r.packCost = 2;
    r.prizeCode = "T-LEVEL2";
    r.start = now - 3600;
    r.roundStartTimer = true;
    r.roundStartTime = now + 5400;
    PrizeTier tier;
    tier.minPlayers = 4;
    tier.prizes.resize(2);
    tier.prizes[0].packs = 3;
    tier.prizes[1].points = 200;
    r.prizeTiers = {tier};
    r.players = {{500, "Annabelle", 0, true}, {7, "Bartholomew", 0, true}, {8, "Cordelia", 0, true}, {9, "Desmond", 0, true}};
    r.games = {{90, GameStatus::Running, 1, 3, {7, 8, 500, 9}}};
    page->onTournamentStatus(r);
    page->onGameSelected(90);
    bench.step(5);

    bench.screenshot("TournamentDetailsDrawingTest_runningRound");
    for (const auto& shown : std::initializer_list<std::shared_ptr<Window>>{page->status, page->details, page->prizes,
             page->roundStartTimer})
        bench.expectInk(*shown);
    EXPECT_EQ(page->roundStartTimer->text, "Round 2 Starts In 01:30:00");

    const uint32_t white = ScreenBench::uiRgb(0);
    const uint32_t green = ScreenBench::uiRgb(3);
    const auto& cells = page->gamePlayers->getRowCells();
    ASSERT_GE(cells.size(), 4u);
    for (size_t seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        ASSERT_FALSE(cells[seat].empty());
        const platform::Rect& r = cells[seat][0]->absoluteRect;
        const uint32_t inked = seat < 2 ? white : green;
        const uint32_t other = seat < 2 ? green : white;
        // Text in the plain face: thin strokes, few pixels of the full colour.
        EXPECT_GT(bench.pixelsNear(r, inked, 12), 8) << cells[seat][0]->text;
        EXPECT_EQ(bench.pixelsNear(r, other, 12), 0) << cells[seat][0]->text;
    }
}

// With the task bar along the top, as after every login, the page starts below it: the status
// sentence and the players list's heading are drawn whole, none of them under the bar.
TEST_F(TournamentDetailsDrawingTest, ThePageStartsBelowTheTaskBar)
{
    const auto bar = bench.openTaskBar();
    ASSERT_TRUE(bar) << bench.trace();
    const auto page = pushPage();
    ASSERT_TRUE(page);

    const int64_t now = platform::Platform::instance().clock().wallClock().seconds;
    TournamentRecord r;
    r.tournamentId = 43;
    r.name = "Autumn Cup";
    r.state = TournamentState::Registering;
    r.teamsPerGame = 2;
    r.playersPerTeam = 1;
    r.maxRounds = 3;
    r.start = now + 600;
    r.players = {{500, "Annabelle", 0, false}, {7, "Bartholomew", 0, true}};
    page->onTournamentStatus(r);
    bench.step(3);
    ASSERT_FALSE(page->status->text.empty());

    const platform::Rect& strip = bar->getParent()->absoluteRect;
    ASSERT_EQ(strip.top, 0);
    ASSERT_GT(strip.bottom, 20);
    EXPECT_EQ(page->absoluteRect.top, strip.bottom);
    EXPECT_GE(page->status->absoluteRect.top, strip.bottom);
    EXPECT_GE(page->players->absoluteRect.top, strip.bottom);
    EXPECT_LE(page->absoluteRect.bottom, 768) << "the page's foot is cut off";
    EXPECT_LE(bench.find("tournamentDetails/back")->absoluteRect.bottom, 768);

    bench.screenshot("TournamentDetailsDrawingTest_belowTheTaskBar");
    // The bar's own buttons are drawn in a colour of their own: none of it where the sentence is.
    const uint32_t button = test::rgbOf(bench.find("taskbar/toggleFullscreen/enabled")->visual);
    EXPECT_EQ(bench.pixelsNear(page->status->absoluteRect, button, 3), 0);
    bench.expectInk(*page->status);
    // The list's heading shows its own colour along its first rows.
    const platform::Rect& list = page->players->absoluteRect;
    const uint32_t heading = test::rgbOf(page->players->headerVisual);
    EXPECT_GT(bench.pixelsNear({list.left, list.top, list.right, list.top + 4}, heading, 4), (list.right - list.left) * 2);
}

} // namespace tournamentDetailsDrawingTest
} // namespace vx
