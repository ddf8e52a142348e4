// The login page and the home screen drawn by the running client on Mesa (SDL's offscreen driver),
// through the screen bench: the login page with a stored name, the home screen on its news page
// after the player's records came, and on its resume page with tournament and game rows. Every
// text the player reads is inked; the pictures are written to the test-output folder.
#include "app/MyGamesAndTournaments.h"
#include "app/screens/Resume.h"
#include "app/screens/HomeScreens.h"
#include "ScreenDrawingTest.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowColor.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vx {
namespace homeDrawingTest {

using test::HomeScreenBench;
using namespace test::wire;

class HomeDrawingTest : public test::DrawingTest {
protected:
    void TearDown() override
    {
        home.reset();
        test::DrawingTest::TearDown();
    }
    void start(bool loggedOut)
    {
        home = std::make_unique<HomeScreenBench>();
        ASSERT_TRUE(home->start(loggedOut)) << home->bench.failure() << "\n" << home->bench.trace();
    }
    void expectInk(const std::shared_ptr<Window>& window, int atLeast = 20)
    {
        ASSERT_TRUE(window);
        home->bench.expectInk(*window, atLeast);
    }

    std::unique_ptr<HomeScreenBench> home;
};

TEST_F(HomeDrawingTest, TheLoginPage)
{
    start(true);
    Registry::instance()->writeString("ann", "username");
    const auto login = home->push<Login>(Login::definitionName);
    ASSERT_TRUE(login) << home->bench.trace();
    home->bench.type("secret");
    home->bench.step(5);
    home->bench.screenshot("HomeDrawingTest_login");
    expectInk(login->username);
    expectInk(login->password);
    for (const char* name : {"title", "login", "rememberPassword", "createAccount", "forgotPassword", "exit"})
        expectInk(home->bench.find(std::string("login/") + name));
    expectInk(home->bench.find("gameTitle"));
}

TEST_F(HomeDrawingTest, TheHomeScreenOnNewsAndOnResume)
{
    const test::ScopedEnv utc("TZ", "UTC");
    ::tzset();
    start(false);
    const auto screen = home->push<Home2>(Home2::definitionName);
    ASSERT_TRUE(screen) << home->bench.trace();
    test::ScreenBench::session().username = "Ann";
    home->bench.server()->pushValue("PlayerStats",
        st({{"rank", i(4)}, {"xp", i(1500)}, {"rankXp", i(1000)}, {"nextRankXp", i(2000)}, {"extraDeckSlots", i(1)},
            {"constructedRating", "<value><double>1500</double></value>"}}));
    home->bench.server()->pushValue("PlayerInventory",
        st({{"cards", st({{"skyhook", i(2)}, {"barrage", i(1)}})}, {"packs", st({{"basic", i(3)}})}, {"points", i(120)},
            {"decks", arr({st({{"name", s("One")}, {"cards", arr({s("skyhook")})}})})}}));
    ASSERT_TRUE(home->bench.stepUntil([&] { return screen->pointsBtn->getText() == "120"; })) << home->bench.trace();
    home->bench.step(5);
    home->bench.screenshot("HomeDrawingTest_news");
    for (const auto& text : {screen->playerSummary->playerName, screen->playerSummary->rankNameText,
             screen->playerSummary->rating, screen->playerSummary->xp})
        expectInk(text, 8);
    for (const auto& button : {screen->cardsBtn, screen->decksBtn, screen->packsBtn, screen->pointsBtn})
        expectInk(button);
    for (const char* name : {"newsLine0", "newsLine1", "menu/newsBtn", "menu/playOnlineBtn", "bootCampBtn"})
        expectInk(home->bench.find(std::string("home/") + name));

    std::vector<TournamentRecord> tournaments(2);
    tournaments[0].tournamentId = 1;
    tournaments[0].name = "Spring Cup";
    tournaments[1].tournamentId = 2;
    tournaments[1].name = "Quick Ffa";
    std::vector<MyGameRecord> games(3);
    for (size_t n = 0; n < games.size(); ++n) {
        games[n].gameId = static_cast<int>(10 + n);
        games[n].gameName = "Weekend " + std::to_string(n);
        games[n].mapName = "outpost";
        games[n].created = 1796939023;
        games[n].turnNumber = static_cast<int>(n + 2);
        games[n].inventorySource = 2;
        games[n].isPrivate = n == 0;
    }
    home->bench.app().myGames->replaceTournaments(tournaments);
    home->bench.app().myGames->replaceGames(games);
    ASSERT_TRUE(home->bench.click("home/menu/resumeBtn"));
    home->bench.step(10);
    home->bench.screenshot("HomeDrawingTest_resume");
    ASSERT_EQ(screen->resume->rows.size(), 5u);
    for (const auto& row : screen->resume->rows)
        for (const auto& text : {row->description, row->title, row->status})
            expectInk(text, 8);
    expectInk(home->bench.find("home/menu/resumeBtn"));
}

// The online page's own windows (the free and paid match options, the co-op missions) stand clear
// of the home menu: with each open, the menu's Training, Log off and Exit buttons are drawn in their
// own colour and text, none of the window over them.
TEST_F(HomeDrawingTest, TheOnlinePagesWindowsLeaveTheHomeMenuInSight)
{
    start(false);
    const auto screen = home->push<Home2>(Home2::definitionName);
    ASSERT_TRUE(screen) << home->bench.trace();
    ASSERT_TRUE(home->bench.click("home/menu/playOnlineBtn")) << home->bench.trace();
    home->bench.step(5);
    const std::pair<const char*, const char*> dialogs[] = {{"configFreeToPlayBtn", "freeToPlayOptions"},
        {"configPayToPlayBtn", "payToPlayOptions"}, {"configCoopBtn", "coop"}};
    for (const auto& [button, dialog] : dialogs) {
        SCOPED_TRACE(dialog);
        ASSERT_TRUE(home->bench.click(std::string("playOnline/playSelection/") + button)) << home->bench.trace();
        home->bench.step(10);
        const auto window = home->bench.find(dialog);
        ASSERT_TRUE(window && window->isShownInTree()) << home->bench.trace();
        home->bench.screenshot(std::string("HomeDrawingTest_menu_beside_") + dialog);
        for (const char* name : {"trainingBtn", "logoffBtn", "exitBtn"}) {
            SCOPED_TRACE(name);
            const auto menuButton = home->bench.find(std::string("home/menu/") + name);
            const auto ground = home->bench.find(std::string("home/menu/") + name + "/enabled");
            ASSERT_TRUE(menuButton && ground);
            const platform::Rect& r = menuButton->absoluteRect;
            // Left of the caption: the button's own ground.
            home->bench.expectColour(r.left + 4, r.top + 4, test::rgbOf(ground->visual), 6);
            expectInk(menuButton);
        }
        ASSERT_TRUE(home->bench.click(std::string(dialog) + "/close")) << home->bench.trace();
        home->bench.step(5);
    }
}

// A message box over a page hides what lies behind it: over a white window the box's backdrop is
// its own colour, not a mix with the white.
TEST_F(HomeDrawingTest, AMessageBoxOverAPageIsOpaque)
{
    start(false);
    const auto screen = home->push<Home2>(Home2::definitionName);
    ASSERT_TRUE(screen) << home->bench.trace();
    for (const int kind : {messagekind::ok, messagekind::okCancel}) {
        SCOPED_TRACE(kind);
        const auto box = showMessageDialog(kind, "Error creating game", true, WindowScope::session());
        ASSERT_TRUE(box) << home->bench.trace();
        home->bench.step(5);
        // The white goes under the box, over the page.
        const auto white = test::whiteWindow(box->absoluteRect);
        screen->addChild(false, white);
        home->bench.step(3);
        home->bench.screenshot(kind == messagekind::ok ? "HomeDrawingTest_okBox" : "HomeDrawingTest_okCancelBox");
        const uint32_t backdrop = test::rgbOf(box->visual);
        const platform::Rect& r = box->absoluteRect;
        // Corners clear of the accent strip, the text and the buttons.
        for (const auto& at : {std::pair{r.left + 6, r.top + 10}, std::pair{r.right - 7, r.top + 10},
                 std::pair{r.left + 6, r.bottom - 6}, std::pair{r.right - 7, r.bottom - 6}})
            home->bench.expectColour(at.first, at.second, backdrop, 2);
        box->onCommand(WindowCommandType::click, "ok");
        white->close();
        home->bench.step(3);
    }
}

} // namespace homeDrawingTest
} // namespace vx
