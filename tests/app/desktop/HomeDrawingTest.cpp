// The login page and the home screen drawn by the running client on Mesa (SDL's offscreen driver),
// through the screen bench: the login page with a stored name, the home screen on its news page
// after the player's records came, and on its resume page with tournament and game rows. Every
// text the player reads is inked; the pictures are written to the test-output folder.
#include "app/MyGamesAndTournaments.h"
#include "app/screens/Resume.h"
#include "app/screens/HomeScreens.h"
#include "ScreenDrawingTest.h"
#include "ui/BrowserDialog.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "tessera/SocketConductor.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"
#include "support/ScopedEnv.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "support/TempDir.h"
#include "ui/SiteAddress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

// The login page's web-page questions (Create account, Forgot password) stand clear of the "User
// name" label and box: the question's top edge, found in the picture as the first row of its accent
// strip in a column through the label, from the label down, lies below the name box. Its Open, when
// the desktop's real opener starts no browser (none on PATH, or one that fails), says so in a box
// with the page's address instead of closing without a word.
TEST_F(HomeDrawingTest, TheLoginPagesWebQuestionLeavesTheNameInSightAndSaysWhenNoBrowserStarts)
{
    struct Case {
        const char* button;
        const char* opener; // the opener program on PATH; null: the folder is empty
    };
    const Case cases[] = {{"createAccount", nullptr}, {"forgotPassword", "#!/bin/sh\nexit 4\n"}};
    start(true);
    const auto login = home->push<Login>(Login::definitionName);
    ASSERT_TRUE(login) << home->bench.trace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(home->bench.click(std::string("login/") + c.button));
        home->bench.step(5);
        const auto questions = home->bench.shown<BrowserDialog>();
        ASSERT_EQ(questions.size(), 1u);
        const auto question = questions.back();
        home->bench.screenshot(std::string("HomeDrawingTest_login_question_") + c.button);
        const auto label = home->bench.find("login/usernameLabel");
        const auto accent = home->bench.find("browserDlg/accent");
        ASSERT_TRUE(label && accent && login->username);
        const int x = label->absoluteRect.left + 10;
        ASSERT_GT(x, question->absoluteRect.left);
        int top = -1;
        // From the label down: the login page's own accent strip runs along its top, above it.
        for (int y = label->absoluteRect.top; y < home->bench.picture().height && top < 0; ++y)
            if (test::ScreenBench::colourNear(home->bench.picture().at(x, y), 0xff000000u | test::rgbOf(accent->visual), 6))
                top = y;
        ASSERT_GE(top, 0) << "no accent strip in column " << x;
        EXPECT_EQ(top, question->absoluteRect.top);
        EXPECT_GE(top, login->username->absoluteRect.bottom) << "the question covers the name";
        expectInk(label, 8);

        test::TempDir folder;
        if (c.opener)
            ::chmod(folder.write(platform::DesktopUrlOpener::programName, c.opener).c_str(), 0700);
        const test::ScopedEnv path("PATH", folder.path().string());
        const std::string address = addressForTrace(question->url);
        ASSERT_EQ(address.rfind("https://", 0), 0u) << address;
        auto opener = platform::Platform::instance().setUrlOpener(std::make_unique<platform::DesktopUrlOpener>());
        ASSERT_TRUE(home->bench.click("browserDlg/ok"));
        home->bench.step(3);
        platform::Platform::instance().setUrlOpener(std::move(opener));
        EXPECT_NE(home->messageShown().find(std::string(BrowserDialog::noBrowserMessage) + "\n" + address),
            std::string::npos) << home->messageShown();
        EXPECT_TRUE(home->bench.shown<BrowserDialog>().empty());
        home->closeMessages();
    }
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

// The online page's own windows as a player meets them after a login (the task bar along the top) in
// a 1044x808 window: the free and paid match options, the co-op missions and the private game. Each
// window's top edge is found in the picture (the first row of its accent strip in a column through it
// and through the PLAY ONLINE button) and stands at or below the menu buttons' bottom edge; its
// bottom edge is found likewise, and every row of the page is either wholly under the window or wholly
// clear of it. The menu answers a click on the lower part of its labels.
TEST_F(HomeDrawingTest, TheOnlinePagesWindowsStandBelowTheHomeMenuAndCutNoRow)
{
    home = std::make_unique<HomeScreenBench>();
    home->width = 1044;
    home->height = 808;
    ASSERT_TRUE(home->start(true)) << home->bench.failure() << "\n" << home->bench.trace();
    ASSERT_TRUE(home->push<Login>(Login::definitionName)) << home->bench.trace();
    SocketConductor& conductor = home->bench.conductor();
    ASSERT_TRUE(conductor.connect(false));
    ASSERT_TRUE(home->bench.stepUntil([&] { return conductor.state == TesseraConductor::stateConnected; }));
    ASSERT_TRUE(home->bench.click("login/username"));
    home->bench.type("ann");
    ASSERT_TRUE(home->bench.click("login/password"));
    home->bench.type("s3cret!");
    ASSERT_TRUE(home->bench.click("login/login"));
    ASSERT_TRUE(home->bench.stepUntil([&] { return std::dynamic_pointer_cast<Home2>(home->top()) != nullptr; }))
        << home->bench.trace();
    ASSERT_TRUE(home->bench.find("taskbarPanel"));
    home->bench.step(5);

    const char* const menuButtons[] = {"newsBtn", "resumeBtn", "trainingBtn", "campaignBtn", "playOnlineBtn",
        "tournamentsBtn", "awardsBtn", "logoffBtn", "exitBtn"};
    int menuBottom = 0;
    for (const char* name : menuButtons)
        if (const auto button = home->bench.find(std::string("home/menu/") + name); button && button->isShownInTree())
            menuBottom = std::max(menuBottom, button->absoluteRect.bottom);
    ASSERT_GT(menuBottom, 28) << "the menu stands below the task bar";
    const char* const rows[] = {"freeToPlayBtn", "configFreeToPlayBtn", "payToPlayBtn", "configPayToPlayBtn",
        "coopBtn", "configCoopBtn", "sitAndGoBtn", "privateGameBtn"};
    const auto& picture = home->bench.picture();
    auto near = [&](int x, int y, uint32_t rgb) {
        return test::ScreenBench::colourNear(home->bench.picture().at(x, y), 0xff000000u | rgb, 6);
    };

    const struct {
        const char* button;
        const char* window;
        const char* close;
    } windows[] = {{"configFreeToPlayBtn", "freeToPlayOptions", "close"}, {"configPayToPlayBtn", "payToPlayOptions", "close"},
        {"configCoopBtn", "coop", "close"}, {"privateGameBtn", "createLobbyDlg", "cancel"}};
    for (const auto& opened : windows) {
        SCOPED_TRACE(opened.window);
        ASSERT_TRUE(home->bench.click("home/menu/playOnlineBtn") || home->bench.isShown("home/pages/playOnline"));
        home->bench.step(5);
        ASSERT_TRUE(home->bench.click(std::string("playOnline/playSelection/") + opened.button)) << home->bench.trace();
        home->bench.step(10);
        const auto window = home->bench.find(opened.window);
        ASSERT_TRUE(window && window->isShownInTree()) << home->bench.trace();
        home->bench.screenshot(std::string("HomeDrawingTest_below_the_menu_") + opened.window);
        ASSERT_EQ(picture.height, 808);

        const auto playOnlineButton = home->bench.find("home/menu/playOnlineBtn");
        const auto accent = home->bench.find(std::string(opened.window) + "/accent");
        ASSERT_TRUE(playOnlineButton && accent);
        const int x = (playOnlineButton->absoluteRect.left + playOnlineButton->absoluteRect.right) / 2;
        ASSERT_GT(x, window->absoluteRect.left);
        ASSERT_LT(x, window->absoluteRect.right);
        int top = -1;
        for (int y = std::max(playOnlineButton->absoluteRect.top, 0); y < picture.height && top < 0; ++y)
            if (near(x, y, test::rgbOf(accent->visual)))
                top = y;
        ASSERT_GE(top, 0) << "no accent strip in column " << x;
        EXPECT_GE(top, menuBottom) << "the window's top edge is over the menu buttons";
        EXPECT_EQ(top, window->absoluteRect.top) << "the picture's edge is the window's";

        // Down the window's left margin, its ground runs to its bottom edge.
        const int side = window->absoluteRect.left + 2;
        const uint32_t ground = test::rgbOf(window->visual);
        int bottom = top + 4;
        while (bottom < picture.height && (near(side, bottom, ground) || near(side, bottom, test::rgbOf(accent->visual))))
            ++bottom;
        EXPECT_GT(bottom, top + 100);
        for (const char* name : rows) {
            SCOPED_TRACE(name);
            const auto row = home->bench.find(std::string("home/pages/playOnline/playSelection/") + name);
            ASSERT_TRUE(row);
            const platform::Rect& r = row->absoluteRect;
            const bool clear = r.bottom <= top || r.top >= bottom;
            const bool covered = r.top >= top && r.bottom <= bottom;
            EXPECT_TRUE(clear || covered) << "row " << r.top << ".." << r.bottom << " cut by the window's "
                                          << top << ".." << bottom;
        }

        // A window that asks nothing leaves the menu in reach: the lower part of each label answers.
        if (!window->wantsModal) {
            for (const char* name : menuButtons) {
                SCOPED_TRACE(name);
                const auto button = home->bench.find(std::string("home/menu/") + name);
                ASSERT_TRUE(button);
                if (!button->isShownInTree())
                    continue; // the campaign's, without a campaign
                const platform::Rect& r = button->absoluteRect;
                home->bench.moveTo((r.left + r.right) / 2, r.bottom - 3);
                EXPECT_EQ(WindowManager::instance()->mouseOver(), button);
            }
        }
        ASSERT_TRUE(home->bench.click(std::string(opened.window) + "/" + opened.close)) << home->bench.trace();
        home->bench.step(5);
    }

    // With the co-op missions open, a click 3 px above TRAINING's bottom edge opens the training page.
    ASSERT_TRUE(home->bench.click("playOnline/playSelection/configCoopBtn")) << home->bench.trace();
    home->bench.step(10);
    ASSERT_TRUE(home->bench.isShown("coop"));
    const auto training = home->bench.find("home/menu/trainingBtn");
    ASSERT_TRUE(training);
    const platform::Rect& r = training->absoluteRect;
    EXPECT_EQ(home->bench.clickAt((r.left + r.right) / 2, r.bottom - 3), training);
    EXPECT_TRUE(home->bench.stepUntil([&] { return home->bench.isShown("home/pages/training"); }, 60))
        << home->bench.trace();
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
