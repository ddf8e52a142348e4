// The home screen ("ui/home2/home") and its application menu in the running client on the screen
// bench, logged in on the loopback game server: the records asked for and pushed, every menu
// button and page, the collection and site buttons, a found match, a reconnection, logoff and a
// second login, exit, and the launch URL's offline game on its first update; a refused match
// cancel, the deck manager opened from the cards page and a deck save the server refuses.
#include "app/LaunchState.h"
#include "app/LocalServer.h"
#include "app/MyGamesAndTournaments.h"
#include "app/screens/AppMenu.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/CardsPage.h"
#include "app/screens/DeckManager.h"
#include "app/screens/Home2.h"
#include "app/screens/InventorySealed.h"
#include "app/screens/OpenedPack.h"
#include "app/screens/PlayOnline.h"
#include "app/screens/PrizesDlg.h"
#include "app/screens/TaskBar.h"
#include "app/screens/Tournaments.h"
#include "ui/BrowserDialog.h"
#include "ui/TextControlDr.h"
#include "world/HexMap.h"
#include "world/services/GameContext.h"
#include "HomeScreens.h"
#include "app/LocalServerReset.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace vx;
using namespace vx::test;

namespace {

using namespace wire;

// Builds the body of a "PlayerStats" push for player 500, the id inventoryPush uses too. The extra
// deck slots are the one value a test chooses. The two ratings of 1500 and two of 1200 are unequal
// so that the summary's figure shows how they are combined.
std::string statsPush(int extraDeckSlots)
{
    return st({{"playerId", i(500)}, {"rank", i(4)}, {"xp", i(1500)}, {"rankXp", i(1000)}, {"nextRankXp", i(2000)},
        {"constructedRating", "<value><double>1500</double></value>"},
        {"sealedRating", "<value><double>1500</double></value>"}, {"ffaRating", "<value><double>1200</double></value>"},
        {"randomTeamRating", "<value><double>1200</double></value>"}, {"extraDeckSlots", i(extraDeckSlots)}});
}

// Each test gets its own bench, logged in and without a screen. A test calls open() itself, so
// that it can first set launch state, replies or the local server, which the home screen acts on
// as soon as it is restored and stepped. The members are released in reverse order: the screen
// goes before the bench.
class HomeTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can take a started and
    // logged-in client for granted.
    void SetUp() override { ASSERT_TRUE(home.start(false)) << home.bench.failure() << "\n" << home.bench.trace(); }
    // The client is stopped before the local server and the current map are reset, so that it is
    // not still stepping on either. Both outlive a single test and would otherwise carry an
    // offline game into the next one. The bench's destructor calls stop again, so stop has to bear
    // a second call.
    void TearDown() override
    {
        home.bench.stop();
        resetLocalServer();
        setCurrentMap(nullptr);
    }
    // Pushes a fresh home screen and steps the client twice, so the first update has already run
    // on return. The assertion leaves this helper alone, not the calling test; a test that goes on
    // after a failed open would meet a null screen.
    void open()
    {
        screen = home.push<Home2>(Home2::definitionName);
        ASSERT_TRUE(screen) << home.bench.trace();
    }
    // Needs a screen, so open() comes first. An option without a page window counts as not shown.
    // The window's own flag is not enough: a page under a hidden parent is not on screen either.
    bool pageShown(int option) const
    {
        const auto page = screen->pageWindow(option);
        return page && page->isShownInTree();
    }
    // The one page shown, or -1 with none or several.
    int shownPage() const
    {
        // Scans options 0 to 5, news to tournaments; awards, log off and exit lie beyond them and
        // have no page to look for. Because a second hit returns -1, a test that expects one page
        // also proves the others hidden: with news and training both up the answer is -1, not 0 or
        // 2.
        int found = -1;
        for (int option = 0; option <= AppMenu::tournaments; ++option)
            if (pageShown(option)) {
                if (found != -1)
                    return -1;
                found = option;
            }
        return found;
    }
    // Clicks a menu button by its path and lets the client run three steps, so the page switch has
    // happened when the caller looks. False means the click did not reach the button, which some
    // tests expect and therefore ignore.
    bool choose(const std::string& button)
    {
        const bool clicked = home.bench.click("home/menu/" + button);
        home.bench.step(3);
        return clicked;
    }
    // A missing button reads "none", which no expected count matches, so the comparison fails with
    // a readable text instead of a crash.
    std::string buttonText(const std::shared_ptr<TextWindowButton>& button) const { return button ? button->getText() : "none"; }

    HomeScreenBench home;
    std::shared_ptr<Home2> screen;
};

} // namespace

TEST_F(HomeTest, RestoringAsksForTheRecordsRegistersThePushesAndShowsNews)
{
    open();
    // These wait, as the requests reach the server some steps after the screen is restored. The
    // handlers checked below must be registered by then, since the server answers such a request
    // with a push and not in the reply.
    EXPECT_TRUE(home.requested("PushPlayerStats"));
    EXPECT_TRUE(home.requested("PushPlayerInventory"));
    EXPECT_EQ(shownPage(), AppMenu::news);
    EXPECT_EQ(screen->currentPage, AppMenu::news);
    // A count of one per name shows that the screen has put its handler in the conductor under
    // exactly that name.
    for (const char* push : {"PlayerStats", "PlayerInventory", "PrizesAwarded"})
        EXPECT_EQ(home.bench.conductor().pushes.count(push), 1u) << push;
}

// The news page names the campaign among the offline missions only where the menu shows its button.
TEST_F(HomeTest, TheNewsNamesTheCampaignOnlyWhereItsButtonShows)
{
    // Both cases run in one client, the second screen being pushed over the first. The flag has to
    // be set before open(), because the screen settles its text and buttons while it opens.
    for (const bool campaign : {false, true}) {
        SCOPED_TRACE(campaign ? "campaign host" : "no campaign");
        LaunchState::instance()->campaignEnabled = campaign;
        open();
        // Put back at once, as the flag belongs to the whole process. The checks below still hold
        // afterwards, which shows that the screen does not read it again later.
        LaunchState::instance()->campaignEnabled = false;
        std::shared_ptr<TextControlDr> line;
        ASSERT_TRUE(screen->news && screen->news->findChild("newsLine3", line)) << home.bench.trace();
        std::shared_ptr<Window> campaignButton;
        ASSERT_TRUE(screen->menu && screen->menu->findDescendant("campaignBtn", campaignButton));
        EXPECT_TRUE(line->isShownInTree());
        EXPECT_EQ(campaignButton->isShownInTree(), campaign);
        EXPECT_EQ(line->text.find("campaign") != std::string::npos, campaign) << line->text;
        // Searching backwards from position 0 can match at the very start alone, so this checks a
        // prefix: the line begins with the training missions whether or not the campaign is named.
        EXPECT_EQ(line->text.rfind("Training ", 0), 0u) << line->text;
    }
}

TEST_F(HomeTest, PushesFillTheSummaryAndTheCollectionButtons)
{
    open();
    // Set before the stats are pushed, because that push carries no name: the summary takes it
    // from the session.
    ScreenBench::session().username = "Ann";
    home.bench.server()->pushValue("PlayerStats", statsPush(2));
    home.bench.server()->pushValue("PlayerInventory", inventoryPush({{"basic", 2}, {"intro", 1}}, 250));
    // The wait is for the later of the two pushes. Once its 250 points show, the stats sent before
    // it have been handled as well, so the summary can be checked without a wait of its own.
    ASSERT_TRUE(home.bench.stepUntil([&] { return buttonText(screen->pointsBtn) == "250"; })) << home.bench.trace();
    EXPECT_EQ(screen->playerSummary->playerName->text, "Ann");
    EXPECT_EQ(screen->playerSummary->rankNameText->text, "Sergeant");
    // 1400 is the mean of two ratings of 1500 and one of 1200 (4200 / 3). A mean over the four
    // pushed ratings would be 1350.
    EXPECT_EQ(screen->playerSummary->rating->text, "1400");
    EXPECT_EQ(screen->playerSummary->xp->text, "1500");
    EXPECT_EQ(SessionRecords::instance()->stats.extraDeckSlots, 2);
    // The button adds up the packs of both kinds, 2 basic and 1 intro.
    EXPECT_EQ(buttonText(screen->packsBtn), "3");
    EXPECT_TRUE(screen->packsBtn->show);
    EXPECT_FALSE(screen->noPacksBtn->show);
    // Our catalogue holds 35 cards; the code without a card is not counted, as the cards page
    // leaves it out.
    EXPECT_EQ(buttonText(screen->cardsBtn), "20/35\n");
    ASSERT_TRUE(home.bench.click("home/cardsBtn"));
    home.bench.step(3);
    const auto pages = home.bench.shown<CardsPage>();
    ASSERT_EQ(pages.size(), 1u);
    const auto shownCards = std::dynamic_pointer_cast<InventorySealed>(pages[0]->inventory);
    ASSERT_TRUE(shownCards);
    // The page must agree with the button: 21 codes were pushed, and the one without a card takes
    // no slot here either.
    EXPECT_EQ(shownCards->slotMap.size(), 20u);
    pages[0]->close();
    home.bench.step(3);
    EXPECT_EQ(Home2::catalogueSize(), 35u);
    // Three decks were pushed, but "Empty" holds nothing except blank slots and is not counted,
    // which leaves 2. The 6 includes the two extra slots from the stats push.
    EXPECT_EQ(buttonText(screen->decksBtn), "2/6");
    EXPECT_EQ(SessionRecords::instance()->inventory.points, 250);

    // A new inventory replaces the old one instead of adding to it. With no packs the two buttons
    // change places, and the hidden one is disabled too, so it cannot be used while out of sight.
    home.bench.server()->pushValue("PlayerInventory", inventoryPush({}, 0));
    ASSERT_TRUE(home.bench.stepUntil([&] { return screen->noPacksBtn->show; }));
    EXPECT_EQ(buttonText(screen->noPacksBtn), "0");
    EXPECT_FALSE(screen->packsBtn->show);
    EXPECT_EQ(screen->packsBtn->getState(), WindowButtonState::disabled);

    // This push is not a record to display in the summary: its arrival alone opens the prizes
    // dialog, without a click.
    home.bench.server()->pushValue("PrizesAwarded",
        st({{"awardedFor", s("winning the weekend cup")}, {"prize", st({{"packs", i(2)}, {"points", i(40)}})}}));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !home.bench.shown<PrizesDlg>().empty(); })) << home.bench.trace();
}

TEST_F(HomeTest, TheMenuSwitchesPagesAndTheCurrentPagesButtonDoesNothing)
{
    open();
    // Training comes twice in a row to cover the button of the current page: the second click has
    // to land and leave the same page up. News comes last so that the walk also returns to a page
    // it has left.
    const struct {
        const char* button;
        int page;
    } steps[] = {{"trainingBtn", AppMenu::training}, {"trainingBtn", AppMenu::training}, {"newsBtn", AppMenu::news},
        {"campaignBtn", AppMenu::campaign}, {"tournamentsBtn", AppMenu::tournaments}, {"newsBtn", AppMenu::news}};
    // Campaign play is off in this client: its button is closed; the page opens only from here.
    EXPECT_FALSE(home.bench.isShown("home/menu/campaignBtn"));
    for (const auto& step : steps) {
        // The hidden button cannot be clicked, so the page is chosen through the call that takes
        // the same option number.
        if (std::string(step.button) == "campaignBtn")
            screen->selectPage(AppMenu::campaign);
        else
            ASSERT_TRUE(choose(step.button)) << step.button;
        home.bench.step(3);
        EXPECT_EQ(shownPage(), step.page) << step.button;
        EXPECT_EQ(screen->currentPage, step.page) << step.button;
    }
    // Opening the three pages is what sends these requests. They are checked after the walk,
    // because the bench keeps the requests it has received.
    EXPECT_TRUE(home.requested("GetTrainingMissions"));
    EXPECT_TRUE(home.requested("GetCampaignMissions"));
    EXPECT_TRUE(home.requested("SubscribeToTournamentsList"));
    // The menu's way in lists tournaments without a filter; the sit-and-go entry is the one that
    // narrows the list.
    EXPECT_EQ(screen->tournaments->filter, "all");
}

TEST_F(HomeTest, AwardsOpensTheAccountPageAndGoesBackToThePreviousPage)
{
    open();
    // From news, the page before it is play online.
    ASSERT_TRUE(choose("awardsBtn"));
    ASSERT_FALSE(home.bench.shown<BrowserDialog>().empty());
    EXPECT_NE(home.bench.shown<BrowserDialog>().back()->url.find("return=/player.php"), std::string::npos);
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
    // The question is answered before anything else: the menu behind it does not switch pages
    // under it.
    choose("trainingBtn");
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
    ASSERT_EQ(home.bench.shown<BrowserDialog>().size(), 1u);
    ASSERT_TRUE(home.bench.click("browserDlg/cancel")) << home.bench.trace();
    home.bench.step(3);
    EXPECT_TRUE(home.bench.shown<BrowserDialog>().empty());
    ASSERT_TRUE(choose("trainingBtn"));
    EXPECT_EQ(shownPage(), AppMenu::training);
    // Choosing the page already shown must not count as a switch. If it did, training would become
    // its own previous page and awards below would go back to training instead of play online.
    screen->selectPage(AppMenu::training);
    home.bench.step(3);
    ASSERT_EQ(shownPage(), AppMenu::training);
    screen->selectPage(AppMenu::awards);
    home.bench.step(3);
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
}

TEST_F(HomeTest, WhilePlayOnlineIsCurrentASwitchWaitsForTheSearchToEnd)
{
    open();
    screen->selectPage(AppMenu::playOnline);
    home.bench.step(3);
    ASSERT_EQ(shownPage(), AppMenu::playOnline);
    // Starts a search, which is what makes leaving this page take time: the server may still find
    // a match, so the search has to be cancelled before another page is shown.
    ASSERT_TRUE(home.bench.click("playOnline/playSelection/freeToPlayBtn"));
    ASSERT_TRUE(home.requested("BattleMatchReq"));
    ASSERT_TRUE(home.bench.stepUntil([&] { return screen->playOnline->isSearchActive(); }));

    screen->selectPage(AppMenu::training);
    // Checked without stepping the client: the switch is recorded in the call itself, while the
    // old page stays up until the server has answered the cancel.
    EXPECT_TRUE(screen->pageSwitchPending);
    // A second choice meanwhile is dropped.
    screen->selectPage(AppMenu::tournaments);
    EXPECT_EQ(screen->requestedPage, AppMenu::training);
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
    ASSERT_TRUE(home.requested("CancelBattleMatch"));
    // The bench has no scripted answer for the cancel, so its default reply accepts it. That ends
    // the search and lets the recorded switch to training go through.
    ASSERT_TRUE(home.bench.stepUntil([&] { return !screen->pageSwitchPending; })) << home.bench.trace();
    home.bench.step(3);
    EXPECT_EQ(shownPage(), AppMenu::training);

    // The sit-and-go request shows the tournaments with that filter.
    screen->showSitAndGoTournaments();
    home.bench.step(3);
    EXPECT_EQ(shownPage(), AppMenu::tournaments);
    EXPECT_EQ(screen->tournaments->filter, "sitAndGo");
}

TEST_F(HomeTest, AFoundMatchFlashesTheWindowAndJoinsTheGame)
{
    open();
    screen->selectPage(AppMenu::playOnline);
    home.bench.step(3);
    // The result is pushed with no search begun by the test, so the client acts on the push
    // itself. The id 77 can be followed through both trace lines, from the match found to the game
    // joined.
    home.bench.server()->pushValue("BattleMatchResult",
        st({{"result", s("match")}, {"gameType", s("ffa4")}, {"gameId", i(77)}}));
    ASSERT_TRUE(home.bench.stepUntil([&] { return home.bench.traced("match found! game 77 created"); })) << home.bench.trace();
    EXPECT_FALSE(home.bench.flashes().empty());
    EXPECT_TRUE(home.bench.traced("joining game 77"));
}

TEST_F(HomeTest, TheCollectionAndSiteButtonsOpenTheirScreens)
{
    open();
    // One pack is needed before the clicks below: with none, the packs button is hidden and
    // disabled, and the opened pack screen could not be reached through it.
    home.bench.server()->pushValue("PlayerInventory", inventoryPush({{"basic", 1}}, 10));
    ASSERT_TRUE(home.bench.stepUntil([&] { return buttonText(screen->packsBtn) == "1"; }));
    // Closes the visible windows of the dialog layer and leaves the home screen alone. The steps
    // let the closing take effect; a dialog still up would take the next click meant for a home
    // button.
    const auto closeAll = [&] {
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (window->layer == WindowLayer::dialog && window->show)
                window->close();
        home.bench.step(3);
    };
    ASSERT_TRUE(home.bench.click("home/cardsBtn"));
    EXPECT_FALSE(home.bench.shown<CardsPage>().empty());
    closeAll();
    ASSERT_TRUE(home.bench.click("home/decksBtn"));
    EXPECT_FALSE(home.bench.shown<DeckManager>().empty());
    closeAll();
    ASSERT_TRUE(home.bench.click("home/packsBtn"));
    EXPECT_FALSE(home.bench.shown<OpenedPack>().empty());
    closeAll();
    ASSERT_TRUE(home.bench.click("home/buyPacksBtn"));
    EXPECT_FALSE(home.bench.shown<BuyPacksDlg>().empty());
    closeAll();
    for (const auto& [button, page] : {std::pair{"pointsBtn", "player_buy.php"}, std::pair{"replays", "games.php"},
             std::pair{"learningCenterBtn", "learningcenter.php"}, std::pair{"starterPackBtn", "player_shop_starter.php"},
             std::pair{"userGuideBtn", "howtoplay.php"}, std::pair{"zenithBtn", "circuit.php"}}) {
        ASSERT_TRUE(home.bench.click(std::string("home/") + button)) << button;
        const auto dialogs = home.bench.shown<BrowserDialog>();
        ASSERT_FALSE(dialogs.empty()) << button;
        // The address must begin with the site base the bench put into the session, and the next
        // check looks for the button's own page in it. The newest dialog is the one just opened.
        EXPECT_EQ(dialogs.back()->url.rfind("https://play.vantorix.net/", 0), 0u) << button << " " << dialogs.back()->url;
        EXPECT_NE(dialogs.back()->url.find(page), std::string::npos) << button << " " << dialogs.back()->url;
        closeAll();
    }
    // The boot camp starts mission 0 offline on the boot camp map (id 2 from the login).
    LocalServer::instance()->attach(std::dynamic_pointer_cast<SocketConductor>(home.bench.app().conductor));
    ASSERT_TRUE(home.bench.click("home/bootCampBtn"));
    EXPECT_TRUE(home.requested("GetMap"));
    EXPECT_EQ(home.bench.server()->requestsOf("GetMap").back().intParam(0), 2);
}

TEST_F(HomeTest, TheMenuCountsThePlayersGamesAndTournaments)
{
    open();
    ASSERT_TRUE(screen->menu);
    EXPECT_EQ(screen->menu->myGamesCount, 0);
    EXPECT_FALSE(home.bench.isShown("home/menu/resumeBtn"));
    std::vector<MyGameRecord> games(10);
    // The ids run from 1 to 10, so no two records share one and none is left at its default.
    for (size_t n = 0; n < games.size(); ++n)
        games[n].gameId = static_cast<int>(n + 1);
    std::vector<TournamentRecord> tournaments(2);
    tournaments[0].tournamentId = 1;
    tournaments[1].tournamentId = 2;
    home.bench.app().myGames->replaceGames(games);
    home.bench.app().myGames->replaceTournaments(tournaments);
    home.bench.step(3);
    // Games and tournaments are added into one number, 10 + 2, and the button, hidden at zero,
    // appears with that sum in its text.
    EXPECT_EQ(screen->menu->myGamesCount, 12);
    EXPECT_TRUE(home.bench.isShown("home/menu/resumeBtn"));
    std::shared_ptr<TextWindowButton> resume;
    ASSERT_TRUE(screen->menu->findChild("resumeBtn", resume) && resume);
    EXPECT_EQ(resume->getText(), "MY GAMES(12)");
    // The option numbers are the ones shownPage() and selectPage() work with. The last two rows
    // are names without a match: the comparison minds case, so "newsbtn" gives -1, as does an
    // empty name.
    const struct {
        const char* name;
        int option;
    } buttons[] = {{"newsBtn", 0}, {"resumeBtn", 1}, {"trainingBtn", 2}, {"campaignBtn", 3}, {"playOnlineBtn", 4},
        {"tournamentsBtn", 5}, {"awardsBtn", 6}, {"logoffBtn", 7}, {"exitBtn", 8}, {"newsbtn", -1}, {"", -1}};
    for (const auto& b : buttons)
        EXPECT_EQ(AppMenu::optionFromButton(b.name), b.option) << b.name;
}

TEST_F(HomeTest, ExitAsksFirstCancelReopensThePageAndOkEndsTheClient)
{
    open();
    ASSERT_TRUE(choose("trainingBtn"));
    ASSERT_TRUE(choose("exitBtn"));
    ASSERT_EQ(home.messageShown(), Home2::exitQuestion);
    // While the question is up no page is shown at all, so a cancel has to bring the earlier page
    // back, not merely close the box.
    EXPECT_EQ(shownPage(), -1);
    ASSERT_TRUE(home.bench.click("okCancelMessageDialog/cancel"));
    home.bench.step(3);
    EXPECT_EQ(shownPage(), AppMenu::training);
    // Awards after a cancelled exit goes back to a page, not to the question.
    ASSERT_TRUE(choose("awardsBtn"));
    EXPECT_TRUE(home.messageShown().empty());
    home.closeMessages();
    // The browser dialog would hold off the menu, so it goes before exit is clicked a second time.
    for (const auto& dialog : home.bench.shown<BrowserDialog>())
        dialog->close();
    home.bench.step(2);
    // Neither the cancelled question nor awards may have asked the client to quit; that is left to
    // the OK below.
    EXPECT_FALSE(home.bench.quitRequested());
    ASSERT_TRUE(choose("exitBtn"));
    ASSERT_TRUE(home.bench.click("okCancelMessageDialog/ok"));
    home.bench.step(2);
    EXPECT_TRUE(home.bench.quitRequested());
}

// The online page's dialogs (the two game-type dialogs and the co-op missions page) leave the
// home screen's menu in reach: another page, Exit or Log off is taken at once, and the dialog goes
// with the page, keeping what it holds as its own Close does.
TEST_F(HomeTest, TheMenuAnswersWhileADialogOfTheOnlinePageIsOpenAndTheDialogGoesWithThePage)
{
    open();
    const std::pair<const char*, const char*> dialogs[] = {{"configFreeToPlayBtn", "freeToPlayOptions"},
        {"configPayToPlayBtn", "payToPlayOptions"}, {"configCoopBtn", "coop"}};
    // Three ways out over three dialogs give nine rounds in one client. Each round starts from the
    // play online page again, whatever the round before left behind.
    for (const char* way : {"trainingBtn", "exitBtn", "logoffBtn"}) {
        for (const auto& [button, dialog] : dialogs) {
            SCOPED_TRACE(std::string(way) + " over " + dialog);
            // A round that logs off takes the home screen away, so the next one needs a new
            // screen. After the other rounds the same screen is used on.
            if (!screen || !screen->isShownInTree())
                open();
            ASSERT_TRUE(choose("playOnlineBtn"));
            ASSERT_EQ(shownPage(), AppMenu::playOnline);
            ASSERT_TRUE(home.bench.click(std::string("playOnline/playSelection/") + button));
            home.bench.step(5);
            ASSERT_TRUE(home.bench.isShown(dialog));
            const bool coop = std::string(dialog) == "coop";
            if (coop)
                Registry::instance()->setCoopMissions({999});
            ASSERT_TRUE(choose(way)) << "the menu's button out of reach";
            ASSERT_TRUE(home.bench.stepUntil([&] { return !home.bench.isShown(dialog); }, 60))
                << "the dialog outlived its page";
            if (std::string(way) == "trainingBtn") {
                EXPECT_EQ(shownPage(), AppMenu::training);
            } else if (std::string(way) == "exitBtn") {
                ASSERT_EQ(home.messageShown(), Home2::exitQuestion);
                ASSERT_TRUE(home.bench.click("okCancelMessageDialog/cancel"));
                home.bench.step(3);
                EXPECT_EQ(shownPage(), AppMenu::playOnline);
                // Cancelling exit restores the page as it was entered, without the dialog that had
                // been open over it.
                EXPECT_FALSE(home.bench.isShown(dialog)) << "the dialog came back with its page";
            } else {
                EXPECT_FALSE(screen->isShownInTree()) << "logged off";
            }
            if (coop) {
                std::vector<int> kept;
                EXPECT_TRUE(Registry::instance()->getCoopMissions(kept));
                EXPECT_NE(kept, std::vector<int>{999}) << "the page's ticks were not kept";
            }
        }
    }
}

TEST_F(HomeTest, ALocalPendingLaunchStartsOnceOnTheFirstUpdate)
{
    LocalServer::instance()->attach(std::dynamic_pointer_cast<SocketConductor>(home.bench.app().conductor));
    // Set after the bench has started, as its start clears any pending action, and before open(),
    // whose steps contain the update that takes it up.
    LaunchState::instance()->pendingAction = PendingLaunchAction{0, 0, 0, true, "outpost"};
    open();
    // Taking the action also clears it, and that is what keeps a later update or a second home
    // screen from starting the game again.
    EXPECT_FALSE(LaunchState::instance()->pendingAction);
    EXPECT_EQ(LocalServer::instance()->mode, LocalServer::modeMapFile);
    EXPECT_TRUE(home.bench.app().conductor->localGame);
    EXPECT_NE(home.bench.app().clientState(), ClientState::Menu);
}

TEST_F(HomeTest, APendingReplayIsWatchedOnce)
{
    // The false makes this a game from the server and not a local one, so it is watched as a
    // playback of game 7 and its details are requested.
    LaunchState::instance()->pendingAction = PendingLaunchAction{7, 2, 3, false, ""};
    open();
    EXPECT_FALSE(LaunchState::instance()->pendingAction);
    EXPECT_TRUE(home.bench.traced("viewing playback of game 7"));
    EXPECT_TRUE(home.requested("GetGameDetails"));
}

TEST_F(HomeTest, AReconnectionAsksForTheRecordsAgainAndResubscribesTheTournaments)
{
    open();
    screen->selectPage(AppMenu::tournaments);
    ASSERT_TRUE(home.requested("SubscribeToTournamentsList"));
    home.bench.stopServer();
    // The loss has to be noticed before the server returns; otherwise the next wait would be met
    // by the old connection. The test does nothing to log in again: the client reconnects on its
    // own while it is stepped.
    ASSERT_TRUE(home.bench.stepUntil([&] { return home.bench.connection().state != ConnectionState::connected; }, 200, 0.1f));
    ASSERT_TRUE(home.bench.startServer());
    ASSERT_TRUE(home.bench.stepUntil([&] { return home.bench.connection().state == ConnectionState::connected; }, 2000, 0.1f))
        << home.bench.trace();
    EXPECT_TRUE(home.requested("PushPlayerStats"));
    EXPECT_TRUE(home.requested("PushPlayerInventory"));
    EXPECT_TRUE(home.requested("SubscribeToTournamentsList"));
}

TEST_F(HomeTest, ARefusedCancelLeavesTheSearchOnSaysSoAndTheMenuAnswersAgain)
{
    open();
    // Replaces the bench's default, accepting answer. The reply stays in force until it is set
    // again, so it refuses the first two cancels of this test.
    home.setReply("CancelBattleMatch", [](GameSession& session, const GameRequest& request) {
        session.fault(request.reqid, 4, "too late");
    });
    ASSERT_TRUE(choose("playOnlineBtn"));
    ASSERT_EQ(shownPage(), AppMenu::playOnline);
    const auto search = [&] {
        // Requests add up over the test, so the count before the click is the base: the second
        // search waits for a second request and is not satisfied by the first.
        const size_t sent = home.requests("BattleMatchReq");
        ASSERT_TRUE(home.bench.click("playOnline/playSelection/freeToPlayBtn"));
        ASSERT_TRUE(home.requested("BattleMatchReq", sent + 1));
        ASSERT_TRUE(home.bench.stepUntil([&] { return screen->playOnline->isSearchActive(); }));
    };
    search();

    // The menu's choice asks to cancel; the refusal keeps the search, says so and drops the switch.
    ASSERT_TRUE(choose("tournamentsBtn"));
    ASSERT_TRUE(home.requested("CancelBattleMatch"));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !home.messageShown().empty(); })) << home.bench.trace();
    EXPECT_EQ(home.messageShown(), PlayOnline::cancelRefusedMessage);
    // The refused switch is dropped, not kept waiting. Left pending, it would block later choices,
    // because a choice made during a pending switch is ignored.
    EXPECT_FALSE(screen->pageSwitchPending);
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
    EXPECT_TRUE(screen->playOnline->isSearchActive());
    EXPECT_TRUE(home.bench.isShown("playOnline/battleMatchSearch/cancelSearch"));
    home.closeMessages();

    // The server ends the search: every page button answers at once, with nothing to cancel.
    home.bench.server()->pushValue("BattleMatchResult", st({{"result", s("timeout")}, {"gameType", s("ffa4")}, {"gameId", i(0)}}));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !screen->playOnline->isSearchActive(); }));
    ASSERT_TRUE(choose("trainingBtn"));
    EXPECT_EQ(shownPage(), AppMenu::training);
    // Still the one cancel from before: with the search already over, the switch to training went
    // through without asking the server.
    EXPECT_EQ(home.requests("CancelBattleMatch"), 1u);

    // Refused again, then accepted: the next choice is carried out once the search has ended.
    ASSERT_TRUE(choose("playOnlineBtn"));
    search();
    screen->showSitAndGoTournaments();
    // The count includes the first refused cancel, so 2 means that this choice has sent a cancel
    // of its own.
    ASSERT_TRUE(home.requested("CancelBattleMatch", 2));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !home.messageShown().empty(); }));
    home.closeMessages();
    EXPECT_EQ(shownPage(), AppMenu::playOnline);
    home.setReply("CancelBattleMatch", [](GameSession& session, const GameRequest& request) {
        session.respondValue(request.reqid, 0);
    });
    ASSERT_TRUE(choose("tournamentsBtn"));
    ASSERT_TRUE(home.requested("CancelBattleMatch", 3));
    ASSERT_TRUE(home.bench.stepUntil([&] { return shownPage() == AppMenu::tournaments; })) << home.bench.trace();
    // The sit-and-go request the refusal dropped does not pick the filter of a later opening.
    EXPECT_EQ(screen->tournaments->filter, "all");
}

namespace {

// The home screen with the server's inventory in the session (decks "One", "Empty", "Two"); the
// server answers each request for it with that inventory, and refuses a deck save while told to.
class HomeDecksTest : public HomeTest {
protected:
    // The replies are set before open(), because opening the screen is what asks for the
    // inventory. The wait ends at three decks: the records keep the empty one, although the home
    // button does not count it.
    void SetUp() override
    {
        HomeTest::SetUp();
        home.setReply("PushPlayerInventory", [](GameSession& session, const GameRequest& request) {
            session.respondValue(request.reqid, 0);
            session.pushValue("PlayerInventory", inventoryPush({}, 0));
        });
        // The reply reads the flag when a save arrives, so a test can change the answer between
        // two saves without setting a new reply. It refers to this fixture, which is sound because
        // TearDown stops the bench before the fixture's members go.
        home.setReply("SetPlayerDeck", [this](GameSession& session, const GameRequest& request) {
            if (refuseSave)
                session.fault(request.reqid, 12, "deck not allowed");
            else
                session.respondValue(request.reqid, 0);
        });
        open();
        ASSERT_TRUE(home.bench.stepUntil([] { return SessionRecords::instance()->inventory.decks.size() == 3; }))
            << home.bench.trace();
    }
    // The newest deck manager on screen, or null when none is, so the same call serves to check
    // that it has closed.
    std::shared_ptr<DeckManager> manager() const
    {
        const auto shown = home.bench.shown<DeckManager>();
        return shown.empty() ? nullptr : shown.back();
    }
    // A closed manager, a slot past the end and a slot without a name label all read "none", so a
    // failed check reports a text and does not crash.
    std::string slotName(size_t slot) const
    {
        const auto m = manager();
        return m && slot < m->slots.size() && m->slots[slot]->deckName ? m->slots[slot]->deckName->text : "none";
    }

    // Atomic because the test writes it while the server's reply may be reading it.
    std::atomic<bool> refuseSave{false};
};

} // namespace

TEST_F(HomeDecksTest, EditDecksOnTheCardsPageOpensTheManagerInFrontOfIt)
{
    ASSERT_TRUE(home.bench.click("home/cardsBtn"));
    home.bench.step(3);
    ASSERT_EQ(home.bench.shown<CardsPage>().size(), 1u);
    ASSERT_TRUE(home.bench.click("cardsPage/editDecks"));
    home.bench.step(3);
    ASSERT_TRUE(manager());
    EXPECT_EQ(slotName(0), "One");

    // Its slots can be chosen: the builder opens on the deck.
    ASSERT_TRUE(home.bench.click("deckManager/deckSlot0/select")) << "the slot lies under another window";
    home.bench.step(3);
    // The builder belongs to the manager and opens inside it, so it is found through the manager
    // and not as a window of its own.
    ASSERT_TRUE(manager()->deckBuilder->isShownInTree());
    EXPECT_EQ(manager()->deckBuilder->getDeckName(), "One");
    ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/cancel"));
    home.bench.step(3);

    // Closed, it gives the cards page back with its buttons answering.
    ASSERT_TRUE(home.bench.click("deckManager/cancel"));
    home.bench.step(5);
    EXPECT_FALSE(manager());
    ASSERT_TRUE(home.bench.click("cardsPage/buyPacks"));
    home.bench.step(3);
    EXPECT_EQ(home.bench.shown<BuyPacksDlg>().size(), 1u);
}

TEST_F(HomeDecksTest, ARefusedDeckSaveIsSaidAndTheSlotShowsTheDeckTheServerHolds)
{
    ASSERT_TRUE(home.bench.click("home/decksBtn"));
    home.bench.step(3);
    ASSERT_TRUE(manager());
    // The text typed goes after the name already in the field, so "One" and " 2" are saved as "One
    // 2". The name sent therefore also shows which name the slot held when the builder opened.
    const auto save = [&](const std::string& added) {
        ASSERT_TRUE(home.bench.click("deckManager/deckSlot0/select"));
        home.bench.step(3);
        ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/deckName"));
        home.bench.type(added);
        ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/save"));
        home.bench.step(2);
    };

    refuseSave = true;
    save(" 2");
    ASSERT_TRUE(home.requested("SetPlayerDeck"));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !home.messageShown().empty(); })) << home.bench.trace();
    EXPECT_EQ(home.messageShown(), "Saving deck \"One 2\" failed: deck not allowed");
    // The edit has to be undone in both places, the slot on screen and the session's record, or
    // the next builder would open on a deck the server does not have.
    EXPECT_EQ(slotName(0), "One");
    // The first request came from opening the home screen, so the second is the one the refusal
    // caused.
    EXPECT_EQ(SessionRecords::instance()->inventory.decks[0].name, "One");
    // The server was asked for what it holds, and its push keeps the deck it kept.
    EXPECT_TRUE(home.requested("PushPlayerInventory", 2));
    // Leaves time for the inventory pushed in answer to arrive, to show that it does not disturb
    // the restored slot.
    home.bench.step(10);
    EXPECT_EQ(slotName(0), "One");
    home.closeMessages();

    // An accepted save stays, and says nothing.
    refuseSave = false;
    // The result "One 3", and not "One 2 3", proves that the refused name left nothing behind in
    // the builder.
    save(" 3");
    ASSERT_TRUE(home.requested("SetPlayerDeck", 2));
    home.bench.step(10);
    EXPECT_TRUE(home.messageShown().empty());
    // The scripted inventory still calls this deck "One". The new name therefore stands because an
    // accepted save keeps the client's own copy; a fresh request for the inventory would bring the
    // old name back.
    EXPECT_EQ(slotName(0), "One 3");
    EXPECT_EQ(SessionRecords::instance()->inventory.decks[0].name, "One 3");
}
