// The in-game head-up windows restored from their shipped definitions on the headless device: the
// player panel and the players column with their overclock clocks, the game information, the gold
// clock and the game start window. What each text drew is read back from the headless record.
#include "app/AppWindowsTest.h"
#include "app/screens/GameInfo.h"
#include "app/screens/GameStart.h"
#include "app/screens/GoldClock.h"
#include "app/screens/PlayerControl.h"
#include "app/screens/PlayersControl.h"
#include "brask/io/PersistableFactory.h"
#include "world/Player.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

const Vector3i pureRed{255, 0, 0};
// The normal clock colour, used from 30 seconds upwards.
const Vector3i green{0, 255, 0};

// A count of seconds and how a clock shows it.
struct ClockCase {
    // The raw count handed to the clock; it may be a day or more, in which case the text wraps
    // round.
    int32_t seconds;
    const char* text;
    // Chosen by the raw count and not by the text: 86400 reads 00:00:00 but stays green.
    Vector3i colour;
};

class HudWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(windows.start()); }

    // Restores a window from its definition, adds it to the window manager and lets it settle. A
    // failed restore is reported here and gives null, so callers assert on the result before using
    // it.
    template <class T>
    std::shared_ptr<T> open(const std::string& definition)
    {
        std::shared_ptr<T> window;
        // EXPECT is used because ASSERT needs a function returning void. The second operand also
        // catches a restore that reports success but leaves the pointer null.
        EXPECT_TRUE(PersistableFactory::instance()->restore(definition, window) && window) << windows.trace();
        if (window) {
            WindowManager::instance()->addWindow(false, window, WindowScope::session());
            windows.settle();
        }
        return window;
    }
    // The texts drawn so far into the control's own texture.
    std::vector<std::string> drawnInto(TextControl& control)
    {
        std::shared_ptr<Texture> texture;
        std::vector<std::string> out;
        if (!control.getTexture(texture) || !texture)
            return out;
        // The texts are kept in the order they were drawn, so back() on the result is what the
        // control drew last.
        for (const platform::HeadlessTextDraw& draw : windows.graphics.device().state().texts)
            if (draw.renderTarget == texture->texture())
                out.push_back(draw.text);
        return out;
    }
    static Vector3i colourOf(const TextControl& control) { return control.getFont()->color; }

    AppWindows windows;
};

// --------------------------------------------------------------------------- player panel

TEST_F(HudWindowsTest, APanelShowsNameColourAndVictoryPoints)
{
    // The name has to be registered before setPlayerId, which looks it up to fill in the panel.
    PlayerNames::instance()->setName(41, "Ann", 3);
    const auto panel = open<PlayerControl>("ui/player");
    ASSERT_TRUE(panel && panel->playername && panel->playerColor && panel->victoryPoints && panel->overclock);
    // The parts in their order, and the colour window red after the restore.
    std::vector<std::shared_ptr<Window>> parts(panel->getChildren().begin(), panel->getChildren().end());
    // The order of the children is compared as well as their presence, so moving a part in the
    // definition fails here.
    EXPECT_EQ(parts, (std::vector<std::shared_ptr<Window>>{panel->playerColor, panel->playername, panel->rank,
                         panel->submitted, panel->victoryPoints, panel->overclock}));
    EXPECT_EQ(panel->playerColor->visual, panel->red);

    panel->setPlayerId(41);
    EXPECT_EQ(panel->playername->text, "Ann");
    // An id from firstCpuId on gets a computer name without having been registered; the first such
    // id gives the name with index 0.
    panel->setPlayerId(static_cast<int32_t>(Player::firstCpuId));
    EXPECT_EQ(panel->playername->text, PlayerNames::cpuName(0));

    panel->setColor(0);
    EXPECT_EQ(panel->playerColor->visual, panel->red) << "the neutral colour changes nothing";
    // Colours are numbered from 1, so colour n is found at index n - 1: 1 is red and 8 is pink.
    const std::vector<std::shared_ptr<WindowVisual>> visuals{panel->red, panel->blue, panel->cyan, panel->purple,
        panel->yellow, panel->orange, panel->green, panel->pink};
    for (int32_t colour = 1; colour <= 8; ++colour) {
        // Without this check a visual missing from the definition could match a null one and the
        // comparison below would pass.
        ASSERT_NE(visuals[static_cast<size_t>(colour - 1)], nullptr) << colour;
        panel->setColor(colour);
        EXPECT_EQ(panel->playerColor->visual, visuals[static_cast<size_t>(colour - 1)]) << colour;
    }
    panel->setColor(9);
    EXPECT_EQ(panel->playerColor->visual, panel->pink) << "a colour past 8 changes nothing";

    // The points as the game-over table writes them, the team mark set apart.
    panel->setVictoryPoints(7, 2);
    EXPECT_EQ(panel->victoryPoints->text, "7 T2");
    // Team 0 means no team mark, leaving the bare points.
    panel->setVictoryPoints(7, 0);
    EXPECT_EQ(panel->victoryPoints->text, "7");
    panel->setVictoryPoints(123, 1);
    EXPECT_EQ(panel->victoryPoints->text, "123 T1");
    // 27 points without a team end in a digit that could be read as a team number; the " T" mark
    // is what keeps the two apart.
    panel->setVictoryPoints(27, 0);
    EXPECT_EQ(panel->victoryPoints->text, "27");
}

TEST_F(HudWindowsTest, ThePanelClockShowsHoursMinutesSecondsRedBelowThirty)
{
    const auto panel = open<PlayerControl>("ui/player");
    ASSERT_TRUE(panel && panel->overclock);
    EXPECT_FALSE(panel->overclock->show) << "hidden until the overclock starts";
    // The order of the cases matters: 29 turns the font red and 30 must turn it back to green.
    // 90000 is a day and an hour, so 90000 - 86400 = 3600 reads 01:00:00.
    for (const ClockCase& c : {ClockCase{3725, "01:02:05", green}, ClockCase{29, "00:00:29", pureRed}, ClockCase{30, "00:00:30", green},
             ClockCase{90000, "01:00:00", green}, ClockCase{86399, "23:59:59", green}}) {
        panel->updateClock(c.seconds);
        EXPECT_EQ(panel->overclock->text, c.text) << c.seconds;
        EXPECT_EQ(colourOf(*panel->overclock), c.colour) << c.seconds;
        // The count is remembered unwrapped, so 90000 stays 90000 although the text shows one
        // hour.
        EXPECT_EQ(panel->shownSeconds, c.seconds);
    }
    // Writing the clock also opens the control, which is visible once the windows have settled.
    windows.settle();
    EXPECT_TRUE(panel->overclock->show);
}

TEST_F(HudWindowsTest, TheSameClockValueTwiceOpensAndDrawsTheTextOnce)
{
    const auto panel = open<PlayerControl>("ui/player");
    ASSERT_TRUE(panel && panel->overclock);
    panel->updateClock(45);
    windows.settle();
    const size_t draws = drawnInto(*panel->overclock).size();
    // At least one draw must be on record, or the equal counts below would hold for a clock that
    // never draws.
    ASSERT_GE(draws, 1u);
    // Hidden by hand: only a call that runs the "open" event would show it again.
    panel->overclock->setShown(false, true);
    // The count equals the one shown, so the call has no effect: no new text, no draw and no
    // opening.
    panel->updateClock(45);
    windows.settle();
    EXPECT_FALSE(panel->overclock->show);
    EXPECT_EQ(drawnInto(*panel->overclock).size(), draws);
    // One second less is a new count, so the same call now writes the text and brings the hidden
    // control back.
    panel->updateClock(44);
    windows.settle();
    EXPECT_TRUE(panel->overclock->show);
    EXPECT_EQ(drawnInto(*panel->overclock).back(), "00:00:44");
}

TEST_F(HudWindowsTest, APressOnAComputerPlayersPanelOpensNothing)
{
    const auto panel = open<PlayerControl>("ui/player");
    ASSERT_NE(panel, nullptr);
    // The first computer id and one further on are tried, so the rule is tested for the range and
    // not for a single id.
    for (uint32_t id : {Player::firstCpuId, Player::firstCpuId + 7}) {
        panel->setPlayerId(static_cast<int32_t>(id));
        // Both start as true, so finding them false shows that the handler itself cleared them.
        bool capture = true;
        bool takeFocus = true;
        EXPECT_TRUE(panel->onMouseDown(capture, takeFocus)) << "the press is taken";
        EXPECT_FALSE(capture);
        EXPECT_FALSE(takeFocus);
        windows.settle();
        // The panel is the root's single child; an opened dialog would make it two.
        EXPECT_EQ(WindowManager::instance()->root()->getChildren().size(), 1u) << id;
    }
}

// --------------------------------------------------------------------------- players column

class PlayersColumnTest : public HudWindowsTest {
protected:
    // The base SetUp has to run first, because open() needs the started windows. Three panels are
    // then added, two of them under the same name.
    void SetUp() override
    {
        HudWindowsTest::SetUp();
        column = open<PlayersControl>("ui/players");
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->seperator, 2);
        for (const char* name : {"Ann", "Bob", "Ann"}) {
            std::shared_ptr<PlayerControl> panel;
            // The panels are restored directly and not through open(), which would put them under
            // the window manager's root and not in the column.
            ASSERT_TRUE(PersistableFactory::instance()->restore("ui/player", panel) && panel);
            column->addPlayerControl(name, panel);
            panels.push_back(panel);
        }
        windows.settle();
    }
    // Clocks are read by index, as the second "Ann" cannot be reached by name.
    std::string clockOf(size_t panel) const { return panels[panel]->overclock->text; }

    std::shared_ptr<PlayersControl> column;
    std::vector<std::shared_ptr<PlayerControl>> panels;
};

TEST_F(PlayersColumnTest, PanelsAreFoundByTheirFirstName)
{
    std::shared_ptr<PlayerControl> found;
    ASSERT_TRUE(column->findPlayerControl("Ann", found));
    EXPECT_EQ(found, panels[0]);
    ASSERT_TRUE(column->findPlayerControl("Bob", found));
    EXPECT_EQ(found, panels[1]);
    // A failed lookup returns false and leaves the output pointer as it was, here still on Bob's
    // panel.
    EXPECT_FALSE(column->findPlayerControl("ann", found)) << "names compare exactly";
    EXPECT_EQ(found, panels[1]);
    std::vector<std::shared_ptr<Window>> children(column->getChildren().begin(), column->getChildren().end());
    // The duplicate stays a child of the column in the order it was added, even though no lookup
    // returns it.
    EXPECT_EQ(children, (std::vector<std::shared_ptr<Window>>{panels[0], panels[1], panels[2]}));

    const auto enabled = [&](size_t i) { return std::dynamic_pointer_cast<Control>(panels[i]->submitted)->enabled; };
    EXPECT_FALSE(enabled(0)) << "the shipped panel starts not submitted";
    // Nobody is called Cid: an unknown name is passed over without marking anyone.
    column->markSubmitted("Cid");
    column->markSubmitted("Ann");
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(2)) << "only the first panel of a name is ever found";
}

TEST_F(PlayersColumnTest, RunningClocksCountDownFromTheirAllowanceAndStoppedOnesStay)
{
    // Starting a clock stores the allowance, clears the stopped flag and writes the full time at
    // once, before any update.
    column->startPlayerClock("Ann", 45);
    column->startPlayerClock("Bob", 100);
    column->startPlayerClock("Cid", 10); // nobody: nothing changes
    EXPECT_EQ(clockOf(0), "00:00:45");
    EXPECT_EQ(colourOf(*panels[0]->overclock), green);
    EXPECT_FALSE(panels[0]->clockStopped);
    EXPECT_EQ(panels[0]->overclockSeconds, 45);

    // The argument is the time since the phase began, not since the last call. Each running clock
    // shows allowance minus elapsed: 45 - 30 = 15 and 100 - 30 = 70.
    column->updateClocks(30);
    EXPECT_EQ(clockOf(0), "00:00:15");
    EXPECT_EQ(colourOf(*panels[0]->overclock), pureRed);
    EXPECT_EQ(clockOf(1), "00:01:10");
    EXPECT_EQ(clockOf(2), "") << "a panel whose clock never started is left alone";

    column->updateClocks(45);
    EXPECT_EQ(clockOf(0), "00:00:00");
    // Ann's 45 - 90 is below zero and stays at 00:00:00, while Bob still has 100 - 90 = 10.
    column->updateClocks(90);
    EXPECT_EQ(clockOf(0), "00:00:00");
    EXPECT_EQ(clockOf(1), "00:00:10");

    // Bob submits without his time shown: his clock no longer changes.
    column->stopPlayerClock("Bob", false, 3);
    // Stopping sets the flag and keeps the allowance of 100. The 3 passed along is not written,
    // because the show argument is false.
    EXPECT_TRUE(panels[1]->clockStopped);
    EXPECT_EQ(panels[1]->overclockSeconds, 100);
    // A clock still running would now read 100 - 95 = 5.
    column->updateClocks(95);
    EXPECT_EQ(clockOf(1), "00:00:10");
    // Shown, the time left is written once more.
    column->stopPlayerClock("Bob", true, 7);
    EXPECT_EQ(clockOf(1), "00:00:07");
    column->updateClocks(99);
    EXPECT_EQ(clockOf(1), "00:00:07");
    // Restarted, it counts again.
    column->startPlayerClock("Bob", 200);
    // The restart replaced the allowance and lifted the stop, so 200 - 100 = 100 seconds read
    // 00:01:40.
    column->updateClocks(100);
    EXPECT_EQ(clockOf(1), "00:01:40");
}

// --------------------------------------------------------------------------- game information

TEST_F(HudWindowsTest, GameInformationShowsItsSamplesThenTheValuesWritten)
{
    const auto info = open<GameInfo>("ui/main/info");
    ASSERT_TRUE(info && info->map && info->victoryPoints && info->turnText && info->turnLimitText);
    EXPECT_EQ(info->map->text, "mapname");
    EXPECT_EQ(info->victoryPoints->text, "To Win: 32");
    EXPECT_EQ(info->turnText->text, "Turn: 3 [987]");
    EXPECT_EQ(info->turnLimitText->text, "Turn Limit: 30");

    // Setting the fields alone changes no text; updateTexts builds the lines from them. A turn of
    // -1 is written as it is, with no lower limit.
    info->pointsToWin = 40;
    info->turn = -1;
    info->gameNumber = 5;
    info->turnLimit = 25;
    info->setMapName("crossroads");
    info->updateTexts();
    EXPECT_EQ(info->map->text, "crossroads");
    EXPECT_EQ(info->victoryPoints->text, "To Win: 40");
    EXPECT_EQ(info->turnText->text, "Turn: -1 [5]");
    EXPECT_EQ(info->turnLimitText->text, "Turn Limit: 25");
    windows.settle();
    EXPECT_EQ(drawnInto(*info->turnText).back(), "Turn: -1 [5]");
}

TEST_F(HudWindowsTest, GameInformationWithoutItsTextsShowsWhatItHas)
{
    // This definition has a single child, the turn text, so the pointers to the other texts stay
    // null after the restore. It is written before open() because the restore reads it.
    windows.data.write("definitions/ui/bareInfo.bp2",
        "A0\nobject GameInfo { name = \"bareInfo\"; children = array { object TextControl { name = \"turn\"; "
        "font = object Font { name = \"DejaVu Sans\"; fontSize = 12; } } } }\n");
    const auto info = open<GameInfo>("ui/bareInfo");
    ASSERT_TRUE(info && info->turnText);
    EXPECT_EQ(info->map, nullptr);
    info->turn = 4;
    // Both calls have to pass over the missing controls and still update the one that exists.
    info->updateTexts();
    info->setMapName("duel");
    // The definition sets no game number, so 987 is the value GameInfo starts with.
    EXPECT_EQ(info->turnText->text, "Turn: 4 [987]");
}

// --------------------------------------------------------------------------- gold clock

TEST_F(HudWindowsTest, TheGoldClockWritesGoldAndEachNewCount)
{
    const auto clock = open<GoldClock>("ui/main/goldClock");
    ASSERT_TRUE(clock && clock->gold && clock->remaining);
    clock->setGold(1250);
    EXPECT_EQ(clock->gold->text, "1250");
    // Negative gold is written with its sign and not raised to zero, unlike the time.
    clock->setGold(-3);
    EXPECT_EQ(clock->gold->text, "-3");

    // 86400 wraps to 00:00:00 yet stays green, because the colour goes by the count. The last case
    // is 3725, which the unchanged count below relies on.
    for (const ClockCase& c : {ClockCase{86399, "23:59:59", green}, ClockCase{86400, "00:00:00", green}, ClockCase{29, "00:00:29", pureRed},
             ClockCase{30, "00:00:30", green}, ClockCase{3725, "01:02:05", green}}) {
        clock->setTimeRemaining(c.seconds);
        EXPECT_EQ(clock->remaining->text, c.text) << c.seconds;
        EXPECT_EQ(colourOf(*clock->remaining), c.colour) << c.seconds;
    }
    windows.settle();

    // An unchanged count writes nothing; -5 reads zero and counts as 0.
    const size_t draws = drawnInto(*clock->remaining).size();
    clock->setTimeRemaining(3725);
    EXPECT_EQ(drawnInto(*clock->remaining).size(), draws);
    // The count is raised to 0 before it is kept, so the text is zero and the colour red. The draw
    // is on record without settling, so it happens within the call.
    clock->setTimeRemaining(-5);
    EXPECT_EQ(clock->remaining->text, "00:00:00");
    EXPECT_EQ(colourOf(*clock->remaining), pureRed);
    EXPECT_EQ(drawnInto(*clock->remaining).size(), draws + 1);
    // The earlier -5 was kept as 0, so this is an unchanged count and adds no draw.
    clock->setTimeRemaining(0);
    EXPECT_EQ(drawnInto(*clock->remaining).size(), draws + 1);
    EXPECT_EQ(drawnInto(*clock->remaining).back(), "00:00:00");
}

// --------------------------------------------------------------------------- game start

TEST_F(HudWindowsTest, TheGameStartSwitchesBetweenScheduledAndWaitingOnce)
{
    const auto start = open<GameStart>("ui/main/waitingToStart");
    ASSERT_TRUE(start && start->heading && start->remaining);
    // Restored waiting, with the countdown closed at zero.
    EXPECT_TRUE(start->waiting);
    EXPECT_EQ(start->heading->text, "Waiting For Game To Start");
    EXPECT_FALSE(start->remaining->show);
    EXPECT_EQ(start->remaining->text, "Remaining: 00:00:00");

    // Any count above zero leaves the waiting state: the heading changes and the countdown opens.
    // 90 reads 00:01:30.
    start->setTimeRemaining(90);
    windows.settle();
    EXPECT_FALSE(start->waiting);
    EXPECT_EQ(start->heading->text, "Game Scheduled");
    EXPECT_TRUE(start->remaining->show);
    EXPECT_EQ(start->remaining->text, "Remaining: 00:01:30");
    EXPECT_EQ(colourOf(*start->remaining), green);
    // Counted after the switch has settled, so any further draw would come from a repeated
    // heading.
    const size_t headings = drawnInto(*start->heading).size();

    // Still scheduled, so just the countdown's text and colour change.
    start->setTimeRemaining(29);
    EXPECT_EQ(start->remaining->text, "Remaining: 00:00:29");
    EXPECT_EQ(colourOf(*start->remaining), pureRed);
    windows.settle();
    EXPECT_EQ(drawnInto(*start->heading).size(), headings) << "the heading is written once per switch";

    // Zero or less switches back to waiting. The negative count is shown as zero, so no minus sign
    // reaches the text.
    start->setTimeRemaining(-4);
    windows.settle();
    EXPECT_TRUE(start->waiting);
    EXPECT_EQ(start->heading->text, "Waiting For Game To Start");
    EXPECT_FALSE(start->remaining->show);
    EXPECT_FALSE(start->remaining->removed) << "closed, not dropped: a later schedule shows it again";
    EXPECT_EQ(start->remaining->text, "Remaining: 00:00:00");
    // The baseline for the next step, taken once the switch back has drawn its heading.
    const size_t waitingDraws = drawnInto(*start->heading).size();

    // Already waiting: 0 changes neither the heading nor the countdown.
    start->setTimeRemaining(0);
    windows.settle();
    EXPECT_EQ(drawnInto(*start->heading).size(), waitingDraws);
    EXPECT_FALSE(start->remaining->show);

    // A new schedule after waiting opens the countdown again.
    start->setTimeRemaining(5);
    windows.settle();
    EXPECT_TRUE(start->remaining->show);
    // The countdown still hangs under the same window, so closing it had hidden it without
    // detaching it.
    EXPECT_EQ(start->remaining->getParent(), start.get());
    EXPECT_EQ(start->remaining->text, "Remaining: 00:00:05");
}

} // namespace
