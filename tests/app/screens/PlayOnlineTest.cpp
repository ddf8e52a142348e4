// The online play page ("ui/home2/playOnline") and its game-type dialogs in the running client on
// the screen bench, against the loopback game server: the match requests, their acceptance and
// refusal, the cancel, the pushed results and the private game's way into a lobby.
#include "app/SessionRecords.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/GameOptionsDlg.h"
#include "app/screens/Lobby.h"
#include "app/screens/PlayOnline.h"
#include "brask/Registry.h"
#include "brask/io/PersistableFactory.h"
#include "support/ScreenBench.h"
#include "ui/WindowButton.h"
#include "ui/WindowOpening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Ends in a slash because the tests append the bare button name to it.
const std::string selection = "playOnline/playSelection/";
const std::string cancelPath = "playOnline/battleMatchSearch/cancelSearch";

// Runs one page against a loopback server whose replies answer() chooses on the server's thread. A
// test sets the flags before the click that causes the request, then steps the bench until the
// page has caught up; openPage() ties the page's signals to searchesEnded and found, so a test
// reads outcomes there and not from the page alone.
class PlayOnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        // Without this handler the flags would have no effect: every reply in these tests that is
        // not posted by hand goes through answer().
        options.onRequest = [this](GameSession& session, const GameRequest& request) { answer(session, request); };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }

    // On the server's thread.
    void answer(GameSession& session, const GameRequest& request)
    {
        // A held request gets no reply at all and stays pending until the test answers it by its
        // reqid, which makes the state between sending and acceptance observable.
        if (request.method == "BattleMatchReq" && holdRequest)
            return;
        // The flags are read anew for each request, so a test can refuse the first one and let the
        // next one through. Whatever no branch claims is accepted with the value 0.
        if (request.method == "BattleMatchReq" && refuseRequest)
            session.fault(request.reqid, 3, "no matchmaking now");
        else if (request.method == "CancelBattleMatch" && refuseCancel)
            session.fault(request.reqid, 4, "too late");
        else if (request.method == "JoinLobby")
            session.respondValue(request.reqid, 71);
        else if (request.method == "CreateLobby")
            session.respondWith(request.reqid, wire::st({{"chatRoomId", wire::i(72)}, {"isCoop", wire::b(false)}}));
        else
            session.respondValue(request.reqid, 0);
    }

    // Uses EXPECT and not ASSERT because a fatal assertion needs a function returning void. The
    // result can therefore be null, and each caller has to check it before use.
    std::shared_ptr<PlayOnline> openPage()
    {
        auto page = openDialog<PlayOnline>(PlayOnline::definitionName, WindowScope::session(), WindowLayer::game);
        EXPECT_TRUE(page) << bench.trace();
        if (page) {
            // Both handlers write to the fixture, so the counts run on through a whole test and
            // are not reset between two searches.
            page->searchEnded.connect([this] { ++searchesEnded; });
            page->matchFound.connect([this](int gameId) { found.push_back(gameId); });
        }
        bench.frame();
        return page;
    }

    // The count is the total since the bench started, not the number of new requests: a test
    // waiting for its second search passes 2, since 1 would be met at once by the first.
    bool requested(const std::string& method, size_t count = 1)
    {
        return bench.stepUntil([&] { return bench.server()->requestsOf(method).size() >= count; });
    }

    // A BattleMatchReq body as the server read it: "pay r2v2 s1 c1 ffa [coop]", each flag 0 or 1.
    static std::string sentRequest(const GameRequest& request)
    {
        std::string out;
        // The order of the names fixes the order of the digits. Codes 0 and 2 on the free button
        // give "01100": not paid, 2v2 on, 1v1 sealed on, constructed and free for all off.
        for (const char* name : {"payToPlay", "random2v2sealed", "_1v1sealed", "_1v1constructed", "ffa4"}) {
            bool value = false;
            const XmlNode* node = request.member(0, name);
            // A missing or unreadable flag ends the text early with its name, so a failed
            // comparison shows which member was wrong instead of passing it off as 0.
            if (!node || !node->getBool(value))
                return std::string("no ") + name;
            out += value ? "1" : "0";
        }
        // Only the number of coop entries goes into the text, not what they hold; "coop0" is a
        // list that was sent and is empty, unlike "no coop".
        int coopCount = -1;
        const XmlNode* coop = request.member(0, "coop");
        if (!coop || !coop->size(coopCount))
            return out + " no coop";
        return out + " coop" + std::to_string(coopCount);
    }
    // Lists the match requests in the order the server holds them, so one comparison checks their
    // number, order and content.
    std::vector<std::string> requestsSent()
    {
        std::vector<std::string> out;
        for (const GameRequest& request : bench.server()->requestsOf("BattleMatchReq"))
            out.push_back(sentRequest(request));
        return out;
    }

    // A button that cannot be found counts as not enabled, so waiting for true covers both its
    // appearance and its release.
    bool cancelEnabled()
    {
        auto button = bench.find<WindowButton>(cancelPath);
        return button && button->getState() != WindowButtonState::disabled;
    }
    // Tests both halves of the switch, since a page showing the selection and the cancel button
    // together would be in neither state.
    bool selecting() { return bench.isShown(selection + "freeToPlayBtn") && !bench.isShown(cancelPath); }
    // The game type is the same whatever was asked for, and the id is sent with every kind of
    // result, so a test can check that an id without a match is ignored.
    void pushResult(const std::string& result, int gameId)
    {
        bench.server()->pushValue("BattleMatchResult",
            wire::st({{"result", wire::s(result)}, {"gameType", wire::s("ffa4")}, {"gameId", wire::i(gameId)}}));
    }

    ScreenBench bench;
    // The three flags are atomic because the test's thread sets them while the server's thread
    // reads them in answer().
    std::atomic<bool> holdRequest{false};
    std::atomic<bool> refuseRequest{false};
    std::atomic<bool> refuseCancel{false};
    int searchesEnded = 0;
    // The ids from matchFound in order of arrival; empty means that no match was reported.
    std::vector<int> found;
};

} // namespace

// ---- the game options dialog ----

TEST_F(PlayOnlineTest, GameTypeCodesFollowTheStoredOrderNotTheButtonsOrder)
{
    std::shared_ptr<GameOptionsDlg> dialog;
    ASSERT_TRUE(PersistableFactory::instance()->restore(PlayOnline::freeToPlayOptionsName, dialog) && dialog);
    // The dialog is restored but not opened, so a lookup by path gives no text. The checks below
    // go through the object itself.
    EXPECT_EQ(bench.text("freeToPlayOptions/description"), "");
    dialog->setSelectedGameTypes({2});
    EXPECT_THAT(dialog->getSelectedGameTypes(), ElementsAre(2));
    EXPECT_TRUE(dialog->isOn(GameOptionsDlg::oneVsOneSealed));
    // The codes come back in ascending order whatever order they were given in, so {1, 0} reads as
    // 0, 1.
    dialog->setSelectedGameTypes({1, 0});
    EXPECT_THAT(dialog->getSelectedGameTypes(), ElementsAre(0, 1));
    // Codes without a button are dropped and the others still apply: of {3, 0, 7, -1} only 0 and 3
    // remain. The earlier choice of 1 is gone too, as each call replaces the whole selection.
    dialog->setSelectedGameTypes({3, 0, 7, -1});
    EXPECT_THAT(dialog->getSelectedGameTypes(), ElementsAre(0, 3));
    // An empty choice is valid and turns everything off; it does not fall back to the default of
    // all on.
    dialog->setSelectedGameTypes({});
    EXPECT_THAT(dialog->getSelectedGameTypes(), IsEmpty());
    std::shared_ptr<TextControlDr> description;
    ASSERT_TRUE(dialog->findChild("description", description) && description);
    EXPECT_EQ(description->text, dialog->description);
    std::shared_ptr<TextControlDr> ffa;
    ASSERT_TRUE(dialog->findChild("ffaText", ffa) && ffa);
    EXPECT_EQ(ffa->text, dialog->ffaDescription);
}

TEST_F(PlayOnlineTest, OptionsStartAllOnAndTheClosedChoiceIsStoredAndAppliedToTheNextPage)
{
    auto page = openPage();
    ASSERT_TRUE(page && page->freeToPlayOptions() && page->payToPlayOptions());
    // Nothing has been stored yet, so both dialogs start with all four types on.
    EXPECT_THAT(page->freeToPlayOptions()->getSelectedGameTypes(), ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(page->payToPlayOptions()->getSelectedGameTypes(), ElementsAre(0, 1, 2, 3));

    ASSERT_TRUE(bench.click(selection + "configFreeToPlayBtn"));
    bench.step(3);
    ASSERT_TRUE(bench.isShown("freeToPlayOptions/1v1Sealed"));
    // The player turns 2v2 and free for all off: 1v1 constructed (1) and 1v1 sealed (2) stay.
    ASSERT_TRUE(bench.click("freeToPlayOptions/random2v2Sealed"));
    ASSERT_TRUE(bench.click("freeToPlayOptions/ffa4"));
    int closedSeen = 0;
    // The handler runs while the dialog is closing, so it sees the order of the steps: the signal
    // comes while the dialog still counts as shown. It refers to locals of this test, which
    // outlive the click and the frames below.
    page->freeToPlayOptions()->closed.connect([&] {
        ++closedSeen;
        // Stored before the dialog closes.
        EXPECT_TRUE(page->freeToPlayOptions()->show);
    });
    ASSERT_TRUE(bench.click("freeToPlayOptions/close"));
    // Gives the closing time to finish before the dialog is expected to be gone.
    bench.step(30);
    EXPECT_EQ(closedSeen, 1);
    EXPECT_FALSE(bench.isShown("freeToPlayOptions/1v1Sealed"));
    std::vector<int> stored;
    ASSERT_TRUE(Registry::instance()->getFreeToPlay(stored));
    EXPECT_THAT(stored, ElementsAre(1, 2));
    // The two choices are stored apart. The pay dialog was not closed here, so its getter reports
    // that nothing is stored.
    EXPECT_FALSE(Registry::instance()->getPayToPlay(stored));

    // Opened again, the dialog kept its buttons.
    ASSERT_TRUE(bench.click(selection + "configFreeToPlayBtn"));
    bench.step(3);
    EXPECT_TRUE(bench.isShown("freeToPlayOptions/1v1Sealed"));
    EXPECT_THAT(page->freeToPlayOptions()->getSelectedGameTypes(), ElementsAre(1, 2));

    // A page restored later from the same settings starts with the stored choice.
    std::shared_ptr<PlayOnline> later;
    ASSERT_TRUE(PersistableFactory::instance()->restore(PlayOnline::definitionName, later) && later);
    ASSERT_TRUE(later->freeToPlayOptions());
    EXPECT_THAT(later->freeToPlayOptions()->getSelectedGameTypes(), ElementsAre(1, 2));
    // With no stored pay choice the new page keeps that dialog's default, even though the free
    // choice was restored.
    EXPECT_THAT(later->payToPlayOptions()->getSelectedGameTypes(), ElementsAre(0, 1, 2, 3));
}

// ---- requests ----

TEST_F(PlayOnlineTest, FreeToPlaySendsTheDialogsToggles_AlsoAllOff_AndShowsTheSearchUntilAccepted)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(selecting());
    // The page must be registered for results as soon as it is open, or a result pushed during a
    // search would go unheard.
    EXPECT_NE(page->matchResultPushId(), 0);
    page->freeToPlayOptions()->setSelectedGameTypes({0, 2});

    // Set before the click, as the request may reach the server's thread before the click returns
    // to the test.
    holdRequest = true;
    ASSERT_TRUE(bench.click(selection + "freeToPlayBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    bench.step(3);
    EXPECT_TRUE(page->isSearchActive());
    EXPECT_FALSE(bench.isShown(selection + "freeToPlayBtn"));
    EXPECT_TRUE(bench.isShown(cancelPath));
    EXPECT_FALSE(cancelEnabled()) << "not until the server took the request";
    // The search display waits for acceptance just as the cancel button does; until then only the
    // selection has given way.
    EXPECT_FALSE(page->searching->show);

    // The held request is answered by its own id, and the reply is posted so that it runs with the
    // server's session. The value 0 is what answer() would have sent.
    const int reqid = bench.server()->requestsOf("BattleMatchReq").front().reqid;
    bench.server()->post([reqid](GameSession& session) { session.respondValue(reqid, 0); });
    ASSERT_TRUE(bench.stepUntil([&] { return cancelEnabled(); }));
    EXPECT_TRUE(page->searching->show);

    // The result ends the search; every kind but a match only returns to the selection.
    pushResult("timeout", 0);
    // A timeout must bring the page back by itself, without a click, and must not report a game.
    ASSERT_TRUE(bench.stepUntil([&] { return selecting(); }));
    EXPECT_TRUE(bench.traced("battlematch req failed"));
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_THAT(found, IsEmpty());

    holdRequest = false;
    // All toggles off is still a request and not an error: it goes out as "00000".
    page->freeToPlayOptions()->setSelectedGameTypes({});
    ASSERT_TRUE(bench.click(selection + "freeToPlayBtn"));
    ASSERT_TRUE(requested("BattleMatchReq", 2));
    // Both requests are compared at once; the first also shows that codes 0 and 2 were turned into
    // the right flags.
    EXPECT_THAT(requestsSent(), ElementsAre("01100 coop0", "00000 coop0"));
    ASSERT_TRUE(bench.stepUntil([&] { return cancelEnabled(); }));
    pushResult("match", 812);
    ASSERT_TRUE(bench.stepUntil([&] { return !found.empty(); }));
    EXPECT_THAT(found, ElementsAre(812));
    EXPECT_TRUE(selecting());
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_TRUE(bench.traced("battlematch successfull, game 812 created"));
    // searchEnded belongs to the cancel path. Neither the timeout nor the match raised it, so a
    // listener cannot take it for the end of every search.
    EXPECT_EQ(searchesEnded, 0);
}

TEST_F(PlayOnlineTest, PayToPlayNeedsTwelvePoints)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    page->payToPlayOptions()->setSelectedGameTypes({3});
    // One point below the price. The check is made before sending, so the server must not see a
    // request.
    SessionRecords::instance()->inventory.points = 11;
    ASSERT_TRUE(bench.click(selection + "payToPlayBtn"));
    bench.step(5);
    ASSERT_EQ(bench.messageDialogs().size(), 1u);
    EXPECT_EQ(bench.messageDialogs().front()->text->text, "Not Enough Points\n(12 required)");
    EXPECT_TRUE(bench.server()->requestsOf("BattleMatchReq").empty());
    EXPECT_FALSE(page->isSearchActive());
    // The box is dismissed first, so that the second attempt starts from a plain page.
    ASSERT_TRUE(bench.click("okMessageDialog/ok"));
    ASSERT_TRUE(bench.stepUntil([&] { return bench.messageDialogs().empty(); }));

    // Exactly 12 is enough: the limit is inclusive.
    SessionRecords::instance()->inventory.points = 12;
    ASSERT_TRUE(bench.click(selection + "payToPlayBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    EXPECT_THAT(requestsSent(), ElementsAre("10001 coop0"));
    // Sending the request leaves the local points alone; a client that deducted them itself would
    // show 0 here.
    EXPECT_EQ(SessionRecords::instance()->inventory.points, 12);
}

TEST_F(PlayOnlineTest, ARefusedRequestEndsTheSearchSoALaterCancelEndsAtOnce)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    refuseRequest = true;
    ASSERT_TRUE(bench.click(selection + "freeToPlayBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    // The refusal brings the selection back without any pushed result.
    ASSERT_TRUE(bench.stepUntil([&] { return selecting(); }));
    EXPECT_FALSE(page->isSearchActive());

    // The home screen cancels before it leaves the page: nothing to cancel, so no wait.
    page->cancelSearch();
    // Checked before any frame runs: with no search active the signal is raised inside
    // cancelSearch() itself, so a caller waiting for it is not held up.
    EXPECT_EQ(searchesEnded, 1);
    // Gives a wrongly sent cancel the time to reach the server; without these frames the empty
    // list would prove little.
    bench.step(10);
    EXPECT_TRUE(bench.server()->requestsOf("CancelBattleMatch").empty());
}

TEST_F(PlayOnlineTest, CancelSendsOneCancelAndTheConfirmationEndsTheSearchWhileARefusalKeepsItAndSaysSo)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    int refusals = 0;
    page->cancelRefused.connect([&] { ++refusals; });
    ASSERT_TRUE(bench.click(selection + "freeToPlayBtn"));
    // The cancel button can be used only once the server has accepted the search, so the click has
    // to wait for that.
    ASSERT_TRUE(bench.stepUntil([&] { return cancelEnabled(); }));

    refuseCancel = true;
    ASSERT_TRUE(bench.click(cancelPath));
    ASSERT_TRUE(requested("CancelBattleMatch"));
    // The fallback of -1 tells a missing parameter from the 0 that must be sent.
    EXPECT_EQ(bench.server()->requestsOf("CancelBattleMatch").front().intParam(0, -1), 0);
    // After a refusal the button has to be usable again, as the search is still running and the
    // player may want to retry.
    ASSERT_TRUE(bench.stepUntil([&] { return cancelEnabled(); }));
    EXPECT_TRUE(page->isSearchActive());
    EXPECT_TRUE(bench.isShown(cancelPath));
    EXPECT_EQ(searchesEnded, 0);
    EXPECT_EQ(refusals, 1);
    // Exactly one box: a refusal is said once, matching the single cancelRefused signal.
    const auto boxes = bench.messageDialogs();
    ASSERT_EQ(boxes.size(), 1u);
    std::shared_ptr<TextControl> said;
    ASSERT_TRUE(boxes.front()->findChild("text", said) && said);
    EXPECT_EQ(said->text, PlayOnline::cancelRefusedMessage);
    boxes.front()->close();
    bench.step(2);

    refuseCancel = false;
    ASSERT_TRUE(bench.click(cancelPath));
    // The total is 1 after two cancels, because the refused one did not count.
    ASSERT_TRUE(bench.stepUntil([&] { return searchesEnded == 1; }));
    // One request for each click, the refused one included.
    EXPECT_EQ(bench.server()->requestsOf("CancelBattleMatch").size(), 2u);
    EXPECT_TRUE(bench.stepUntil([&] { return selecting(); }));
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_FALSE(page->searching->show);
}

TEST_F(PlayOnlineTest, SitAndGoIsReportedAndAPrivateGameLeadsIntoItsLobby)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    int sitAndGo = 0;
    page->sitAndGoRequested.connect([&] { ++sitAndGo; });
    ASSERT_TRUE(bench.click(selection + "sitAndGoBtn"));
    // The page only reports the wish; opening what follows is left to whoever listens.
    EXPECT_EQ(sitAndGo, 1);

    // The two ways get different replies: creating returns a structure with room 72, joining
    // returns the plain value 71. The room id of the lobby thus shows which reply it was built
    // from.
    for (const char* button : {"create", "join"}) {
        ASSERT_TRUE(bench.click(selection + "privateGameBtn"));
        bench.step(3);
        const auto dialogs = bench.shown<CreateLobbyDlg>();
        // In the second round this also shows that the first round's dialog did not stay open.
        ASSERT_EQ(dialogs.size(), 1u) << button;
        dialogs.front()->gameName->setText("Ann's game");
        ASSERT_TRUE(bench.click(std::string("createLobbyDlg/") + button));
        ASSERT_TRUE(bench.stepUntil([&] { return !bench.shown<Lobby>().empty(); })) << button;
        const auto lobby = bench.shown<Lobby>().front();
        EXPECT_EQ(lobby->gameName->text, "Game: Ann's game");
        EXPECT_EQ(lobby->isLeader, std::string(button) == "create");
        EXPECT_EQ(lobby->chat->roomId(), std::string(button) == "create" ? 72 : 71);
        EXPECT_EQ(lobby->layer, WindowLayer::game);
        // The lobby must be gone before the next round, or the wait for a lobby would be met at
        // once by the old one.
        lobby->close();
        bench.step(30);
    }
}

TEST_F(PlayOnlineTest, EveryResultButAMatchOnlyReturnsToTheSelection)
{
    auto page = openPage();
    ASSERT_TRUE(page);
    // Counts the requests over all rounds, since requested() compares with the running total: 1,
    // 2, then 3.
    size_t sent = 0;
    for (const char* result : {"timeout", "fail", "cancelled"}) {
        SCOPED_TRACE(result);
        ASSERT_TRUE(bench.click(selection + "freeToPlayBtn"));
        ASSERT_TRUE(requested("BattleMatchReq", ++sent));
        ASSERT_TRUE(bench.stepUntil([&] { return cancelEnabled(); }));
        EXPECT_FALSE(selecting());
        // The id is not zero on purpose: only the result "match" may lead to a game, not the
        // presence of an id.
        pushResult(result, 40);
        ASSERT_TRUE(bench.stepUntil([&] { return selecting(); }));
        EXPECT_FALSE(page->isSearchActive());
        EXPECT_FALSE(page->searching->show);
    }
    EXPECT_TRUE(bench.traced("battlematch req failed"));
    // Looked for after the loop, so it covers all three results.
    EXPECT_FALSE(bench.traced("battlematch successfull"));
    EXPECT_THAT(found, IsEmpty());
    EXPECT_EQ(searchesEnded, 0);
}
