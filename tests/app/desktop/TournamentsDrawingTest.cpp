// The tournaments page, the sit-and-go entry dialog and the sit-and-go room drawn by the running
// client on Mesa (SDL's offscreen driver), through the screen bench. The page shows a full
// tournament, an open one and a sit-and-go: every cell is inked, and the players cell of the full
// row is red where the others are green. The pictures are written to the test-output folder.
#include "app/desktop/BenchDrawingTest.h"
#include "app/desktop/ScreenDrawingTest.h"
#include "app/screens/Sitngo.h"
#include "app/screens/SitngoEntryDlg.h"
#include "app/screens/Tournaments.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace tournamentsDrawingTest {

using test::ScreenBench;

TournamentSummary offered(int id, const std::string& name, int entered, bool sitngo)
{
    TournamentSummary t;
    t.tournamentId = id;
    t.name = name;
    t.type = sitngo ? TournamentType::Ffa : TournamentType::Sealed1v1;
    t.sitngo = sitngo;
    t.start = 1615007160;
    t.teamsPerGame = 2;
    t.maxRounds = 3;
    t.playersPerTeam = 1;
    t.playersEntered = entered;
    t.sitngoCount = sitngo ? 8 : 0;
    t.pointCost = 100;
    t.packCost = 2;
    t.prizeCode = "T-LEVEL2";
    t.prizes.resize(2);
    t.prizes[0].packs = 3;
    t.prizes[1].points = 200;
    return t;
}

class TournamentsDrawingTest : public test::BenchDrawingTest {
protected:
    // The page on the menu stack, showing the entries.
    std::shared_ptr<Tournaments> openPage(const std::vector<TournamentSummary>& entries)
    {
        std::shared_ptr<MenuBase> restored;
        EXPECT_TRUE(restoreDefinedObject(Tournaments::definitionName, restored)) << bench.trace();
        const auto page = std::dynamic_pointer_cast<Tournaments>(restored);
        if (!page)
            return nullptr;
        MenuStack::instance()->push(page, WindowScope::session());
        bench.step(5);
        page->onTournamentsList(entries);
        return page;
    }
};

TEST_F(TournamentsDrawingTest, ThePageTheEntryDialogAndTheRoom)
{
    const auto page = openPage({offered(1, "Spring Cup", 8, false), offered(2, "Summer Open", 5, false),
        offered(3, "Quick Ffa", 3, true)});
    ASSERT_TRUE(page);
    bench.step(5);

    bench.screenshot("TournamentsDrawingTest_page");
    const auto& cells = page->list->getRowCells();
    ASSERT_GE(cells.size(), 3u);
    for (size_t row = 0; row < 3; ++row) {
        ASSERT_GE(cells[row].size(), 6u);
        for (size_t column = 0; column < 6; ++column) {
            SCOPED_TRACE(cells[row][column]->text);
            bench.expectInk(*cells[row][column], 8);
        }
        const platform::Rect& players = cells[row][5]->absoluteRect;
        const uint32_t inked = ScreenBench::uiRgb(row == 0 ? 2 : 3);
        const uint32_t other = ScreenBench::uiRgb(row == 0 ? 3 : 2);
        // Text in the plain face: thin strokes, few pixels of the full colour.
        EXPECT_GT(bench.pixelsNear(players, inked, 12), 8) << cells[row][5]->text;
        EXPECT_EQ(bench.pixelsNear(players, other, 12), 0) << cells[row][5]->text;
    }
    for (const char* filter : {"all", "sitAndGo", "2v2Random", "ffa", "1v1", "myTournaments"})
        bench.expectInk(*bench.find(std::string("tournamentsPage/") + filter));

    page->openEntry(2);
    bench.step(10);
    const auto dialogs = bench.shown<SitngoEntryDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    bench.screenshot("TournamentsDrawingTest_entryDialog");
    for (const auto& text : {dialogs[0]->title, dialogs[0]->type, dialogs[0]->cost, dialogs[0]->prizes})
        bench.expectInk(*text);

    dialogs[0]->onCommand(0, "ok");
    bench.step(10);
    const auto room = std::dynamic_pointer_cast<Sitngo>(MenuStack::instance()->pages().back());
    ASSERT_TRUE(room);
    ASSERT_TRUE(bench.stepUntil([&] { return room->seat == Sitngo::Seat::joined; })) << bench.trace();
    room->onSitngoState(5);
    bench.step(5);
    bench.screenshot("TournamentsDrawingTest_room");
    EXPECT_EQ(room->count->text, "status: 5 of 8 players in room");
    for (const auto& text : {room->title, room->type, room->count, room->prizes})
        bench.expectInk(*text);
    bench.expectInk(*bench.find("sitngo/cancel"));
}

// The filter in force is drawn pressed, in its "selected" colour, and only that one: after the
// home screen's press of "All", and after each filter the player clicks.
TEST_F(TournamentsDrawingTest, TheActiveFilterIsDrawnPressedAndNoOtherIs)
{
    const auto page = openPage({offered(1, "Spring Cup", 8, false), offered(3, "Quick Ffa", 3, true)});
    ASSERT_TRUE(page);
    // As the home screen opens the page.
    bool capture = false;
    bool takeFocus = false;
    page->allButton->onMouseDown(capture, takeFocus);
    bench.step(3);
    const std::vector<std::string> filters = {"all", "sitAndGo", "2v2Random", "ffa", "1v1", "myTournaments"};
    const std::string clicks[] = {"", "sitAndGo", "ffa", "all"};
    for (const std::string& clicked : clicks) {
        const std::string active = clicked.empty() ? "all" : clicked;
        SCOPED_TRACE(active);
        if (!clicked.empty()) {
            ASSERT_TRUE(bench.click("tournamentsPage/" + clicked));
            bench.moveTo(2, 2);
            bench.step(3);
        }
        bench.screenshot("TournamentsDrawingTest_filter_" + active);
        for (const std::string& filter : filters) {
            const auto button = bench.find("tournamentsPage/" + filter);
            const auto pressed = bench.find("tournamentsPage/" + filter + "/selected");
            ASSERT_TRUE(button && pressed) << filter;
            const platform::Rect& r = button->absoluteRect;
            // A corner clear of the label.
            const int pressedPixels =
                bench.pixelsNear({r.left + 2, r.top + 2, r.left + 12, r.top + 8}, test::rgbOf(pressed->visual), 3);
            if (filter == active)
                EXPECT_EQ(pressedPixels, 60) << filter << " should be drawn pressed";
            else
                EXPECT_EQ(pressedPixels, 0) << filter << " should not be drawn pressed";
        }
        EXPECT_EQ(page->filter, active);
    }
    EXPECT_EQ(page->shown.size(), 2u) << "all rows again";
}

} // namespace tournamentsDrawingTest
} // namespace vx
