// The player finder behind the task bar's "Player Finder" tab, on the screen bench after a login
// on the loopback game server: the subscription while it is open, the "PlayerOnline" push
// sequences, the selection and the "message" and "stats" buttons.
#include "TaskBarBench.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/PlayerFinder.h"
#include "world/services/PlayerNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Players = std::vector<std::pair<int, std::string>>;

// Drives the finder that the first tab of the task bar owns. The same window object is hidden and
// shown again throughout a test, so what it keeps between openings can be checked. The pushes come
// from push(), and the tests read the list only after settling, through rowsAfterPushes().
class PlayerFinderTest : public ::testing::Test, protected TaskBarBench {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        // Each special case returns at once, so that a request gets exactly one reply. The flags
        // are read on each request and can change between two openings.
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            if (request.method == "SubscribeToPlayerOnline" && refuseSubscription)
                return session.fault(request.reqid, 7, "finder is off");
            if (request.method == "CreateChatRoom" && roomReply == RoomReply::unreadable)
                return session.respondWith(request.reqid, wire::s("room"));
            if (request.method == "CreateChatRoom" && roomReply == RoomReply::refused)
                return session.fault(request.reqid, 8, "Bob is away");
            // Everything else, the normal room request included, succeeds with the value the
            // request carries.
            session.respondValue(request.reqid, request.value);
        };
        ASSERT_TRUE(start(std::move(options))) << bench.failure() << "\n" << bench.trace();
        // The window exists before the tab is clicked. The cast gives null if the first tab holds
        // another kind of window, which the next check turns into a clear failure.
        finder = std::dynamic_pointer_cast<PlayerFinder>(bar->tasks.at(0)->getWindow());
        ASSERT_NE(finder, nullptr);
    }

    // Opened as the player opens it: by its tab; true once the subscription reached the server.
    bool openFinder(size_t subscriptions = 1)
    {
        // The count is a running total, so a second opening passes 2. True means that the request
        // has arrived, not that its reply has been handled; tests that depend on the reply have to
        // wait further.
        return bench.click("taskbar/Player Finder") && finder->isShownInTree()
            && waitServed("SubscribeToPlayerOnline", subscriptions);
    }
    // A "PlayerOnline" push as the server sends it.
    void push(bool full, const Players& added, const std::vector<int>& removed)
    {
        // Each added player travels as a pair of id and name, so {7, "Cy"} becomes an array of 7
        // and "Cy"; removed players travel as bare ids.
        std::vector<std::string> adds;
        for (const auto& [id, name] : added)
            adds.push_back(wire::arr({wire::i(id), wire::s(name)}));
        std::vector<std::string> removes;
        for (const int id : removed)
            removes.push_back(wire::i(id));
        bench.server()->pushValue("PlayerOnline",
            wire::st({{"full", wire::b(full)}, {"add", wire::arr(adds)}, {"remove", wire::arr(removes)}}));
    }
    // Frames until every push sent so far has arrived; then the rows as "id name", in list order.
    std::vector<std::string> rowsAfterPushes()
    {
        // Without settling, the rows could be read before the push was applied, and a check for an
        // empty list would pass too early.
        EXPECT_TRUE(settle());
        return listed();
    }
    std::vector<std::string> listed() const
    {
        std::vector<std::string> out;
        // The row's key is the player's id and its first cell the name, so id 500 with "Ann" reads
        // "500 Ann".
        for (const ListRow& row : finder->players->getRows())
            out.push_back(std::to_string(row.key) + " " + row.cells.at(0).text);
        return out;
    }
    static bool enabled(const std::shared_ptr<ButtonControl>& button) { return button->enabled; }
    // A click on a visible row of the list.
    bool select(int slot) { return bench.click("Player Finder/players/" + std::to_string(slot)); }

    // The text of the message box on top; empty without one.
    std::string said() const
    {
        const auto boxes = bench.messageDialogs();
        return boxes.empty() || !boxes.back()->text ? std::string() : boxes.back()->text->text;
    }

    // "refused" is a fault from the server, while "unreadable" is a successful reply holding a
    // text that cannot serve as a room.
    enum class RoomReply { room, unreadable, refused };
    std::shared_ptr<PlayerFinder> finder;
    // Atomic, as the test's thread sets these while the server's thread reads them.
    std::atomic<bool> refuseSubscription{false};
    std::atomic<RoomReply> roomReply{RoomReply::room};
};

TEST_F(PlayerFinderTest, OpeningSubscribesOnceAndClosingUnsubscribesAndDropsThePush)
{
    // Building the window must not subscribe; only opening it does.
    EXPECT_FALSE(finder->subscribed);
    EXPECT_FALSE(enabled(finder->message));
    EXPECT_FALSE(enabled(finder->stats));
    ASSERT_TRUE(openFinder()) << bench.trace();
    EXPECT_TRUE(finder->subscribed);
    EXPECT_EQ(finder->pushIds().size(), 1u);

    // Opened again while open: no second subscription.
    finder->setShown(true, false);
    bench.step(2);
    ASSERT_TRUE(settle());
    // Counted after the frames and the settling, so that a second request would have had time to
    // arrive.
    EXPECT_EQ(served("SubscribeToPlayerOnline"), 1u);
    EXPECT_EQ(finder->pushIds().size(), 1u);

    ASSERT_TRUE(bench.click("Player Finder/close"));
    ASSERT_TRUE(waitServed("UnsubscribeFromPlayerOnline", 1));
    EXPECT_FALSE(finder->subscribed);
    EXPECT_THAT(finder->pushIds(), IsEmpty());
    // Hiding may take some frames after the unsubscription, so it is waited for and not checked at
    // once.
    ASSERT_TRUE(bench.stepUntil([&] { return !finder->show; }));
    EXPECT_FALSE(finder->isRemovedInTree()) << "hidden, its tab shows it again";

    // Closed, it hears no pushes.
    push(true, {{7, "Cy"}}, {});
    // The server sends the push regardless of the subscription, so the empty list shows that the
    // client itself no longer listens.
    EXPECT_THAT(rowsAfterPushes(), IsEmpty());

    // Opened again by the tab: subscribed again.
    ASSERT_TRUE(openFinder(2)) << bench.trace();
    EXPECT_TRUE(finder->subscribed);
}

TEST_F(PlayerFinderTest, PushesApplyFullAddAndRemoveInOrderAndKeepTheListSorted)
{
    ASSERT_TRUE(openFinder()) << bench.trace();
    // Known beforehand under another spelling than the push will bring, to tell the name store
    // from the list: the list takes the pushed "cyrus", the store keeps "Cy".
    PlayerNames::instance()->setName(7, "Cy", 0);

    push(true, {{7, "cyrus"}, {500, "Ann"}, {501, "bob"}}, {});
    // Sent as 7, 500, 501 but listed by name, not by id or order of arrival.
    EXPECT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 bob", "7 cyrus"));
    EXPECT_EQ(PlayerNames::instance()->getName(501), "bob");
    EXPECT_EQ(PlayerNames::instance()->getName(7), "Cy") << "a known name is not replaced";

    // Changes: added, removed, and one both added and removed in the same push.
    push(false, {{8, "Dee"}, {9, "Eve"}}, {501, 9});
    // Player 9 is missing because removals are applied after additions. "cyrus" comes before
    // "Dee", so the order ignores case; a plain byte comparison would put the capital D first.
    EXPECT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "7 cyrus", "8 Dee"));

    // An id already listed takes its new row in place of the old one, and leaves with it.
    push(false, {{8, "Aaron"}}, {});
    // The new name also moves the row: 8 goes from last to first, and there is still one row for
    // it.
    EXPECT_THAT(rowsAfterPushes(), ElementsAre("8 Aaron", "500 Ann", "7 cyrus"));
    EXPECT_EQ(PlayerNames::instance()->getName(8), "Dee");
    push(false, {}, {8});
    // One removal clears player 8 completely; a leftover "Dee" row would show up here.
    EXPECT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "7 cyrus"));

    // A full list replaces everything, the selection with it.
    ASSERT_TRUE(select(0));
    ASSERT_TRUE(finder->players->getHasSelection());
    push(true, {}, {});
    // A full push without players is a valid list meaning that nobody is online, not a push to be
    // skipped.
    EXPECT_THAT(rowsAfterPushes(), IsEmpty());
    EXPECT_FALSE(finder->players->getHasSelection());
}

TEST_F(PlayerFinderTest, SelectingShowsTheNameAndEnablesStatsAndMessageUnlessItIsTheLocalPlayer)
{
    ASSERT_TRUE(openFinder()) << bench.trace();
    push(true, {{500, "Ann"}, {501, "Bob"}}, {});
    ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob"));

    ASSERT_TRUE(select(0));
    EXPECT_EQ(finder->playername->text, "Ann");
    EXPECT_TRUE(enabled(finder->stats));
    // Player 500 is the local one, so the stats stay available while the message button does not
    // light.
    EXPECT_FALSE(enabled(finder->message)) << "no chat with oneself";

    ASSERT_TRUE(select(1));
    EXPECT_EQ(finder->playername->text, "Bob");
    EXPECT_TRUE(enabled(finder->stats));
    EXPECT_TRUE(enabled(finder->message));
}

// The name shown and the buttons agree with the list's selected row whatever the pushes do: a
// full list at reopening, or the selected player leaving, never leaves a name and lit buttons
// that send nothing.
TEST_F(PlayerFinderTest, TheShownSelectionFollowsTheListThroughPushesAndReopening)
{
    // Compares the list, the name and both buttons in one go. It expects the two buttons to agree,
    // so it does not suit Ann, the local player, whose row lights only the stats.
    auto agrees = [&](const char* name, bool lit) {
        EXPECT_EQ(finder->players->getHasSelection() && !std::string(name).empty(), lit);
        EXPECT_EQ(finder->playername->text, name);
        EXPECT_EQ(enabled(finder->stats), lit);
        EXPECT_EQ(enabled(finder->message), lit);
    };
    ASSERT_TRUE(openFinder()) << bench.trace();
    push(true, {{500, "Ann"}, {501, "Bob"}, {502, "Cy"}}, {});
    ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob", "502 Cy"));
    ASSERT_TRUE(select(1));
    agrees("Bob", true);

    {
        SCOPED_TRACE("the selected player leaves");
        push(false, {}, {501});
        ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "502 Cy"));
        // Cy moves up into the slot that Bob had, but does not inherit the selection.
        agrees("", false);
    }
    {
        SCOPED_TRACE("closed and opened again: the full list comes anew");
        // With Bob gone, slot 1 is now Cy.
        ASSERT_TRUE(select(1));
        agrees("Cy", true);
        ASSERT_TRUE(bench.click("Player Finder/close"));
        ASSERT_TRUE(waitServed("UnsubscribeFromPlayerOnline", 1));
        ASSERT_TRUE(bench.stepUntil([&] { return !finder->show; }));
        ASSERT_TRUE(openFinder(2)) << bench.trace();
        push(true, {{500, "Ann"}, {502, "Cy"}}, {});
        ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "502 Cy"));
        // Cy is in the new list too, yet is not selected again: a full list drops the selection
        // even if the player is still there.
        agrees("", false);
        // Nothing lit, nothing sent.
        bench.click("Player Finder/message");
        // The click's result is ignored, since the button is off; the frames give a wrongly sent
        // request time to arrive.
        bench.step(5);
        EXPECT_EQ(served("CreateChatRoom"), 0u);
    }
    {
        SCOPED_TRACE("a row clicked again");
        ASSERT_TRUE(select(1));
        // Clicking the same row after the reset must count as a new selection and fill in the name
        // again.
        agrees("Cy", true);
    }
}

TEST_F(PlayerFinderTest, MessageAsksForARoomWithTheSelectedPlayerAndCloses)
{
    ASSERT_TRUE(openFinder()) << bench.trace();
    push(true, {{500, "Ann"}, {501, "Bob"}}, {});
    ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob"));
    ASSERT_TRUE(select(1));
    ASSERT_TRUE(bench.click("Player Finder/message"));
    ASSERT_TRUE(waitServed("CreateChatRoom", 1)) << bench.trace();
    // The requests are a copy: the member list points into it.
    const auto requests = bench.server()->requestsOf("CreateChatRoom");
    const XmlNode* members = requests[0].param(0);
    ASSERT_NE(members, nullptr);
    int32_t first = 0;
    int32_t second = 0;
    ASSERT_TRUE(members->at(0) && members->at(0)->getInt(first));
    ASSERT_TRUE(members->at(1) && members->at(1)->getInt(second));
    // The local player comes first and the selected one second, and the check below allows no
    // third member.
    EXPECT_EQ(first, 500);
    EXPECT_EQ(second, 501);
    EXPECT_EQ(members->at(2), nullptr);
    // Sending the message closes the finder, and that closing gives up the subscription like the
    // close button does.
    ASSERT_TRUE(bench.stepUntil([&] { return !finder->show; }));
    ASSERT_TRUE(waitServed("UnsubscribeFromPlayerOnline", 1));
}

TEST_F(PlayerFinderTest, StatsOpensTheAwardsOfTheSelectedPlayerAndTheFinderStays)
{
    ASSERT_TRUE(openFinder()) << bench.trace();
    push(true, {{500, "Ann"}, {501, "Bob"}}, {});
    ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob"));
    ASSERT_TRUE(select(1));
    ASSERT_TRUE(bench.click("Player Finder/stats"));
    ASSERT_TRUE(waitServed("GetPlayerStats", 1)) << bench.trace();
    // The id of the selected row is sent, not the local player's 500.
    EXPECT_EQ(bench.server()->requestsOf("GetPlayerStats")[0].intParam(0), 501);
    const auto awards = bench.shown<AwardsDlg>();
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(awards[0]->layer, WindowLayer::system);
    EXPECT_TRUE(finder->isShownInTree());
    // Unlike a message, looking at the stats leaves the finder open and subscribed.
    EXPECT_EQ(served("UnsubscribeFromPlayerOnline"), 0u);
}

TEST_F(PlayerFinderTest, ARefusedSubscriptionEmptiesTheListSaysSoAndTheNextOpeningAsksAgain)
{
    ASSERT_TRUE(openFinder()) << bench.trace();
    push(true, {{500, "Ann"}, {501, "Bob"}}, {});
    ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob"));
    // A selection is made before closing, so that the refused opening has a list, a name and lit
    // buttons to clear.
    ASSERT_TRUE(select(1));
    ASSERT_TRUE(bench.click("Player Finder/close"));
    ASSERT_TRUE(waitServed("UnsubscribeFromPlayerOnline", 1));
    ASSERT_TRUE(bench.stepUntil([&] { return !finder->show; }));

    refuseSubscription = true;
    ASSERT_TRUE(openFinder(2)) << bench.trace();
    // openFinder() returned when the request arrived; the refusal is handled some frames later, so
    // the box has to be waited for.
    ASSERT_TRUE(bench.stepUntil([&] { return !said().empty(); })) << bench.trace();
    // The server's own reason is placed in the brackets.
    EXPECT_EQ(said(), "The players online could not be listed (finder is off).");
    EXPECT_THAT(listed(), IsEmpty()) << "the old list is not who is online now";
    EXPECT_EQ(finder->playername->text, "");
    EXPECT_FALSE(enabled(finder->message));
    EXPECT_FALSE(finder->subscribed);
    EXPECT_THAT(finder->pushIds(), IsEmpty());
    ASSERT_TRUE(bench.click("okMessageDialog/ok"));
    ASSERT_TRUE(bench.click("Player Finder/close"));
    ASSERT_TRUE(settle());
    // Still the one from the first closing: the refused subscription never existed, so closing
    // sends no second one.
    EXPECT_EQ(served("UnsubscribeFromPlayerOnline"), 1u) << "nothing to give up";

    refuseSubscription = false;
    ASSERT_TRUE(bench.stepUntil([&] { return !finder->show; }));
    ASSERT_TRUE(openFinder(3)) << bench.trace();
    // The reply must be handled before the subscribed flag is read.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(finder->subscribed);
    push(true, {{502, "Cy"}}, {});
    // A refusal leaves nothing behind that would block the next try: the new subscription hears
    // pushes as usual.
    EXPECT_THAT(rowsAfterPushes(), ElementsAre("502 Cy"));
}

// A room that the server refuses, or whose reply cannot be read, is said.
TEST_F(PlayerFinderTest, AChatRoomRefusedOrUnreadableIsSaid)
{
    struct Case {
        RoomReply reply;
        const char* text;
    };
    // The refused case repeats the server's reason; the unreadable one has none, so the client
    // supplies its own words.
    for (const Case& c : {Case{RoomReply::refused, "The chat could not be opened (Bob is away)."},
             Case{RoomReply::unreadable, "The chat could not be opened (unreadable reply)."}}) {
        SCOPED_TRACE(c.text);
        roomReply = c.reply;
        // Asks for one more than have been served so far, as both rounds share one server; a fixed
        // 1 would be met at once in the second round.
        ASSERT_TRUE(openFinder(served("SubscribeToPlayerOnline") + 1)) << bench.trace();
        push(true, {{500, "Ann"}, {501, "Bob"}}, {});
        ASSERT_THAT(rowsAfterPushes(), ElementsAre("500 Ann", "501 Bob"));
        ASSERT_TRUE(select(1));
        ASSERT_TRUE(bench.click("Player Finder/message"));
        ASSERT_TRUE(bench.stepUntil([&] { return !said().empty(); })) << bench.trace();
        EXPECT_EQ(said(), c.text);
        EXPECT_TRUE(bench.isShown("okMessageDialog"));
        ASSERT_TRUE(bench.click("okMessageDialog/ok"));
        // The finder closes even though no room came. Both the box and the finder must be gone
        // before the next round opens it again.
        ASSERT_TRUE(bench.stepUntil([&] { return said().empty() && !finder->show; }));
    }
}

} // namespace
