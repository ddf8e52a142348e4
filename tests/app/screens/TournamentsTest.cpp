// The tournaments page, the sit-and-go entry dialog and room, and the tournament list page in the
// running client on the screen bench: the list subscription across hiding, reopening and a
// reconnection, the pushed rows and their filters, the merge of the player's own tournaments, a
// sit-and-go entered, filled, launched or left; then the cells, costs and dates as tables.
#include "app/MyGamesAndTournaments.h"
#include "app/screens/Sitngo.h"
#include "app/screens/SitngoEntryDlg.h"
#include "app/screens/TournamentDetails.h"
#include "app/screens/Tournaments.h"
#include "app/screens/TournamentWire.h"
#include "app/screens/TournamentsList.h"
#include "ui/MenuStack.h"
#include "ui/WindowOpening.h"
#include "support/ScopedEnv.h"
#include "support/ScreenBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

constexpr int myOwnTournament = 77; // the player's tournament that the pushes leave out

// Eight seats (2 teams a game, 3 rounds, 1 player a team), registering, 100 points.
TournamentSummary entry(int id, const std::string& name, TournamentType type, bool sitngo = false)
{
    // The defaults leave one seat open: 2 teams to the power of 3 rounds, times 1 player, makes 8
    // seats for 7 entered, shown as "7/8". The code T-LEVEL3 is shown as level "3", and the start
    // as "03/06/21 05:06" in UTC.
    TournamentSummary t;
    t.tournamentId = id;
    t.name = name;
    t.type = type;
    t.sitngo = sitngo;
    t.start = 1615007160; // 2021-03-06 05:06 UTC
    t.teamsPerGame = 2;
    t.maxRounds = 3;
    t.playersPerTeam = 1;
    t.playersEntered = 7;
    t.pointCost = 100;
    t.prizeCode = "T-LEVEL3";
    // A sit-and-go shows its seats from sitngoCount, not from teams and rounds, so it needs a
    // count of its own.
    if (sitngo) {
        t.playersEntered = 3;
        t.sitngoCount = 8;
    }
    return t;
}

// Ffa, 1v1 and 2v2 tournaments and two sit-and-gos.
std::vector<TournamentSummary> offer()
{
    // Each id is the position plus one, and tests rely on the order: offer()[4] is "Quick Ffa"
    // with id 5, the sit-and-go filter puts ids 5 and 8 in rows 0 and 1, and the fourth ffa row is
    // id 7. Inserting an entry in the middle shifts all of these.
    return {entry(1, "Ffa One", TournamentType::Ffa), entry(2, "Duel Sealed", TournamentType::Sealed1v1),
        entry(3, "Ffa Two", TournamentType::Ffa), entry(4, "Teams", TournamentType::Random2v2),
        entry(5, "Quick Ffa", TournamentType::Ffa, true), entry(6, "Duel Built", TournamentType::Constructed1v1),
        entry(7, "Ffa Three", TournamentType::Ffa), entry(8, "Quick Duel", TournamentType::Sealed1v1, true)};
}

// Lets a test compare the page's own entries (shown, allTournaments) with the text of the first
// column, so that a row list out of step with its entries is noticed.
std::vector<std::string> namesOf(const std::vector<TournamentSummary>& entries)
{
    std::vector<std::string> names;
    for (const TournamentSummary& t : entries)
        names.push_back(t.name);
    return names;
}

class TournamentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The zone member has set TZ by now, but the C library takes up a changed TZ reliably only
        // through tzset. The dates expected in the cells are UTC ones.
        tzset();
        ScreenBench::Options options;
        // The script of the server for the whole fixture. A branch that answers must return, or
        // the request would get the general reply at the end as a second answer.
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            if (request.method == "SubscribeToTournamentsList") {
                // A push may come before the reply: the page hears it all the same.
                if (pushBeforeReply)
                    session.pushValue("TournamentsList", listValue({entry(11, "Early Cup", TournamentType::Ffa)}));
                // The page keeps the ids of this reply as myTournamentIds. Only id and name are
                // sent here; the seats, rounds and players of tournament 77 come from the myGames
                // record set up below.
                return session.respondWith(request.reqid,
                    wire::arr({wire::st({{"tournamentId", wire::i(myOwnTournament)}, {"name", wire::s("Mine")}})}));
            }
            if (request.method == "SubscribeToSitngo") {
                // A refusal is looked at first, so it wins when both flags are set. An unanswered
                // request stays open under its reqid, and a test can still answer it later through
                // the server's post.
                if (seatRefused)
                    return session.fault(request.reqid, 5, "room is full");
                if (seatUnanswered)
                    return;
            }
            // Whatever was not handled above succeeds, including both unsubscribe calls and a seat
            // asked for with neither flag set.
            session.respondValue(request.reqid, request.value);
        };
        options.extraMembers = {{"definitions/ui/tournaments/tournamentsList.bp2", listPageDefinition()}};
        // A fatal failure in SetUp keeps the test body from running, so no test works on a bench
        // that did not start.
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        // As the client's start-up does: the player's own tournaments, one of them not on offer.
        auto myGames = std::make_shared<MyGamesAndTournaments>();
        // Two teams, one round and two players a team make 2^1 x 2 = 4 seats, of which Ann holds
        // one. The merged row therefore reads "1/4", which cannot be mistaken for the eight seats
        // of entry().
        TournamentRecord mine;
        mine.tournamentId = myOwnTournament;
        mine.name = "Mine";
        mine.type = TournamentType::Ffa;
        mine.teamsPerGame = 2;
        mine.playersPerTeam = 2;
        mine.maxRounds = 1;
        mine.players = {{500, "Ann", 0, false}};
        myGames->replaceTournaments({mine});
        bench.app().myGames = myGames;
    }

    static std::string listPageDefinition()
    {
        // The definition restored by the name "ui/tournaments/tournamentsList". Tests read the
        // Type column as cell 1 and the Start column as cell 2, so the order of the columns
        // matters. Twenty rows of height 20 need 400 of the list's 420.
        return "A0\nobject TournamentsList\n{\n\tname = \"tournamentsList\";\n\tsize = vec2i(800, 500);\n"
               "\tlist = object ListView { name = \"list\"; position = vec2i(10, 10); size = vec2i(780, 420); "
               "rowHeight = 20; rowCount = 20; columns = array { object ColumnDef { name = \"Name\"; width = 300; } "
               "object ColumnDef { name = \"Type\"; width = 200; } object ColumnDef { name = \"Start\"; width = 280; } } "
               "font = object Font { name = \"DejaVu Sans\"; fontSize = 12; } "
               "headerFont = object Font { name = \"DejaVu Sans\"; fontSize = 12; } }\n}\n";
    }

    // The page as the home screen shows it, once subscribed.
    std::shared_ptr<Tournaments> open()
    {
        // The checks here are EXPECT, since ASSERT can't be used in a function that returns a
        // value. A failed restore gives null instead, and the tests assert the returned page
        // before they use it.
        std::shared_ptr<MenuBase> restored;
        EXPECT_TRUE(restoreDefinedObject(Tournaments::definitionName, restored)) << bench.trace();
        auto page = std::dynamic_pointer_cast<Tournaments>(restored);
        if (!page)
            return nullptr;
        MenuStack::instance()->push(page, WindowScope::session());
        // The subscription is answered some frames after the push. Waiting for the flag means that
        // a test starts with myTournamentIds already filled and the list push being heard.
        EXPECT_TRUE(bench.stepUntil([&] { return page->subscribed; })) << bench.trace();
        return page;
    }
    size_t refills() const
    {
        // Counts the trace line of a refill. The trace still holds the refills of earlier steps,
        // so a caller compares with a count taken before its own action and doesn't expect an
        // absolute number.
        const std::string all = bench.trace();
        size_t count = 0;
        for (size_t at = all.find("setting tournaments list"); at != std::string::npos;
             at = all.find("setting tournaments list", at + 1))
            ++count;
        return count;
    }
    // Pushes the list and waits for the rows.
    void deliver(const std::vector<TournamentSummary>& entries)
    {
        // The count is taken before the push, or a refill that came at once would be missed.
        // Waiting for the count, not for changed rows, also works when the same list is pushed
        // twice. A failed ASSERT leaves only this helper; the calling test goes on.
        const size_t before = refills();
        bench.server()->pushValue("TournamentsList", listValue(entries));
        ASSERT_TRUE(bench.stepUntil([&] { return refills() > before; })) << bench.trace();
    }
    // Counts what the present server has received. After stopServer and startServer the count
    // begins again at zero.
    size_t requests(const std::string& method) { return bench.server()->requestsOf(method).size(); }
    template <class T>
    std::shared_ptr<T> topPage() const
    {
        // Null means either an empty stack or a top page of another type, so a test can use it
        // both to wait for a page and to see that one is gone.
        const auto& pages = MenuStack::instance()->pages();
        return pages.empty() ? nullptr : std::dynamic_pointer_cast<T>(pages.back());
    }
    std::vector<std::string> cells(const ListView& list, size_t column) const
    {
        // The column is read with at(), so a row with too few cells throws instead of reading past
        // its end.
        std::vector<std::string> out;
        for (const ListRow& row : list.getRows())
            out.push_back(row.cells.at(column).text);
        return out;
    }
    // Opens the sit-and-go "Quick Ffa" from its row and confirms it: the room is on top.
    std::shared_ptr<Sitngo> enterQuickFfa(Tournaments& page)
    {
        // The way from the list to the room: the push, the sit-and-go filter, row 0, the dialog,
        // its ok button. Flags for the seat must be set before this call, since the room asks for
        // its seat on opening. The result is null if no dialog came up or the room did not get on
        // top.
        deliver(offer());
        EXPECT_TRUE(bench.click("tournamentsPage/sitAndGo"));
        EXPECT_TRUE(bench.click("tournamentsPage/tournaments/0")) << "the first sit-and-go";
        const auto dialogs = bench.shown<SitngoEntryDlg>();
        EXPECT_EQ(dialogs.size(), 1u);
        if (dialogs.empty())
            return nullptr;
        EXPECT_EQ(dialogs[0]->tournamentId, 5);
        EXPECT_EQ(page.shown.size(), 2u);
        EXPECT_TRUE(bench.click("sitngoEntryDlg/ok"));
        EXPECT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() != nullptr; }));
        return topPage<Sitngo>();
    }

    // Declared before the bench, so TZ is set before the client is built and is put back only
    // after the bench is gone.
    ScopedEnv zone{"TZ", "UTC"};
    ScreenBench bench;
    // Read by the request handler while the test changes them; being atomic, they allow the
    // handler to run on a thread other than the test's. A change counts for requests that arrive
    // after it, not for one already taken.
    std::atomic<bool> pushBeforeReply{false};
    std::atomic<bool> seatRefused{false};
    std::atomic<bool> seatUnanswered{false};
};

TEST_F(TournamentsTest, OpeningSubscribesOnceHidingUnsubscribesAndReopeningSubscribesAgain)
{
    // Must be set before open(), because pushing the page is what sends the subscription.
    pushBeforeReply = true;
    const auto page = open();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->myTournamentIds, std::vector<int>{myOwnTournament});
    ASSERT_TRUE(bench.stepUntil([&] { return !page->list->getRows().empty(); })) << "the push before the reply";
    EXPECT_EQ(cells(*page->list, 0), std::vector<std::string>{"Early Cup"});

    // Opened again while subscribed: nothing more is asked.
    page->onOpenStart();
    // That nothing is sent can't be waited for, so some frames are run to give a stray request the
    // time to arrive before the count is checked.
    bench.step(10);
    EXPECT_EQ(requests("SubscribeToTournamentsList"), 1u);

    page->setShown(false, false);
    ASSERT_TRUE(bench.stepUntil([&] { return !page->subscribed; })) << bench.trace();
    EXPECT_EQ(requests("UnsubscribeFromTournamentsList"), 1u);
    // The handler of the push is dropped together with the subscription. The push below tests this
    // from outside: the server sends a list anyway, and the refill count must not move.
    EXPECT_TRUE(page->pushIds().empty());
    const size_t before = refills();
    bench.server()->pushValue("TournamentsList", listValue(offer()));
    bench.step(30);
    EXPECT_EQ(refills(), before) << "a hidden page hears no list";

    // Without this the second subscription would push "Early Cup" again, and deliver() could take
    // that refill for its own.
    pushBeforeReply = false;
    page->setShown(true, false);
    ASSERT_TRUE(bench.stepUntil([&] { return page->subscribed; })) << bench.trace();
    EXPECT_EQ(requests("SubscribeToTournamentsList"), 2u);
    deliver(offer());
    // Eight, not nine: a push shows the entries it carries, and the player's own tournament is not
    // among the rows until a filter is clicked.
    EXPECT_EQ(page->shown.size(), offer().size());
}

TEST_F(TournamentsTest, AReconnectedClientSubscribesThePageAgainAsTheHomeScreenDoes)
{
    const auto page = open();
    ASSERT_TRUE(page);
    bench.stopServer();
    // The loss has to be seen before the server is started again. Otherwise the next wait could be
    // satisfied by the old connected state, and the page would subscribe over a connection that is
    // going away.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().state != ConnectionState::connected; }, 2000, 0.25f));
    ASSERT_TRUE(bench.startServer());
    ASSERT_TRUE(bench.stepUntil([&] { return bench.connection().state == ConnectionState::connected; }, 2000, 0.25f))
        << bench.trace();
    // The test plays the home screen's part: it marks the old subscription as void and asks for a
    // new one.
    page->subscribed = false;
    page->subscribe();
    // open() had already subscribed once, so a count of one here can only be the request to the
    // restarted server.
    ASSERT_TRUE(bench.stepUntil([&] { return page->subscribed && requests("SubscribeToTournamentsList") == 1; }))
        << bench.trace();
    deliver(offer());
    EXPECT_EQ(page->shown.size(), offer().size());
}

TEST_F(TournamentsTest, EachPushRefillsTheRowsWithSixCells)
{
    const auto page = open();
    ASSERT_TRUE(page);
    // Eight entered of 2^3 x 1 = 8 seats makes the row full. 9999 is the largest cost used that is
    // still shown, so the cost cell reads "0/9999".
    TournamentSummary full = entry(1, "Full Cup", TournamentType::Ffa);
    full.playersEntered = 8;
    full.pointCost = 0;
    full.packCost = 9999;
    TournamentSummary open = entry(2, "Open Cup", TournamentType::Sealed1v1);
    open.state = TournamentState::Running;
    // One more than the 9999 above: the cell becomes "-/-", the packs included. The sit-and-go
    // below shows the same from the other side, where -1 packs also hides its valid 100 points.
    open.pointCost = 10000;
    open.prizeCode = "T-LEVEL9";
    TournamentSummary quick = entry(3, "Quick", TournamentType::Ffa, true);
    // Four differs on purpose from the 8 that teams and rounds would give, so "3/4[sitngo]" proves
    // where the shown number of seats comes from.
    quick.sitngoCount = 4;
    quick.packCost = -1;
    quick.prizeCode = "";
    quick.state = TournamentState::Cancelled;

    const size_t before = refills();
    // The same list twice must give two refills: the page does not skip a push because its content
    // is unchanged.
    deliver({full, open, quick});
    deliver({full, open, quick});
    EXPECT_EQ(refills(), before + 2);
    EXPECT_TRUE(bench.traced("got tournaments list"));

    const std::vector<ListRow>& rows = page->list->getRows();
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::vector<std::string>> expected = {
        {"Full Cup", "3", "0/9999", "03/06/21 05:06", "registering", "8/8"},
        {"Open Cup", "C", "-/-", "03/06/21 05:06", "running", "7/8"},
        {"Quick", "C", "-/-", "03/06/21 05:06", "cancelled", "3/4[sitngo]"},
    };
    // The key equals the position in the shown entries. The click on a row relies on that to find
    // its tournament.
    for (size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows[r].key, static_cast<int>(r));
        for (size_t c = 0; c < 6; ++c)
            EXPECT_EQ(rows[r].cells.at(c).text, expected[r][c]) << "row " << r << " cell " << c;
    }
    EXPECT_EQ(rows[0].cells[5].color, 2) << "full: red";
    EXPECT_EQ(rows[1].cells[5].color, 3) << "seats left: green";
    EXPECT_EQ(rows[2].cells[5].color, 3) << "a sit-and-go by the capacity too";
}

// A list with one entry of the wrong shape is refused whole, traced, and the rows keep what they
// showed: never a made-up date, an unknown state read as registering, or a row without a name.
TEST_F(TournamentsTest, AListThatCannotBeReadIsRefusedWholeAndTheRowsStay)
{
    const auto page = open();
    ASSERT_TRUE(page);
    deliver(offer());
    const std::vector<std::string> names = cells(*page->list, 0);
    const std::vector<std::string> dates = cells(*page->list, 3);
    // A readable entry stands before the bad one in each push below. If the page dropped only the
    // bad entry, "Good Cup" would appear in the rows and the comparison with the old names would
    // fail.
    const TournamentSummary good = entry(9, "Good Cup", TournamentType::Ffa);
    // Gives an otherwise valid entry with one member replaced, or left out when the value is
    // empty. The new member goes to the end of the struct, so these cases also need a reader that
    // finds members by name and not by place.
    auto changed = [&](const std::string& name, const std::string& value) {
        Members members = summaryMembers(entry(10, "Odd Cup", TournamentType::Ffa));
        std::erase_if(members, [&](const auto& member) { return member.first == name; });
        if (!value.empty())
            members.emplace_back(name, value);
        return wire::st(members);
    };
    struct Case {
        const char* what;
        std::string value;
    };
    const Case cases[] = {
        {"no start", changed("start", "")},
        {"an unknown state", changed("state", wire::s("paused"))},
        {"no state", changed("state", "")},
        {"no name", changed("name", "")},
        {"no id", changed("tournamentId", "")},
        {"a count as text", changed("playersEntered", wire::s("7"))},
        {"prizes as a text", changed("prizes", wire::s("packs"))},
        {"a bare text", wire::s("Odd Cup")},
    };
    const std::string refused = "push TournamentsList unreadable";
    // The trace holds the refusals of the earlier cases too, so each case waits for one more than
    // before.
    auto refusals = [&] {
        const std::string all = bench.trace();
        size_t n = 0;
        for (size_t at = all.find(refused); at != std::string::npos; at = all.find(refused, at + 1))
            ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = refusals();
        bench.server()->pushValue("TournamentsList", wire::arr({summaryValue(good), c.value}));
        ASSERT_TRUE(bench.stepUntil([&] { return refusals() > before; })) << bench.trace();
        // Two further frames, so that rows wrongly changed after the refusal would be seen by the
        // checks that follow.
        bench.step(2);
        EXPECT_EQ(cells(*page->list, 0), names);
        EXPECT_EQ(cells(*page->list, 3), dates);
        EXPECT_EQ(namesOf(page->shown), names);
        // Kept, and said to be so.
        ASSERT_TRUE(page->listStatus);
        EXPECT_EQ(page->listStatus->text, Tournaments::unreadListText);
    }
    // A type this client does not know is no reason to lose the row, nor the list: the row is
    // shown as 1v1 constructed.
    const size_t refillsBefore = refills();
    // The rule differs from that for the state: "paused" as a state refuses the whole list, while
    // "3v3Draft" as a type is read and shown under a substitute type.
    bench.server()->pushValue("TournamentsList", wire::arr({summaryValue(good), changed("type", wire::s("3v3Draft"))}));
    ASSERT_TRUE(bench.stepUntil([&] { return refills() > refillsBefore; })) << bench.trace();
    EXPECT_EQ(cells(*page->list, 0), (std::vector<std::string>{"Good Cup", "Odd Cup"}));
    EXPECT_EQ(page->listStatus->text, "") << "a list read says nothing";
    ASSERT_EQ(page->shown.size(), 2u);
    EXPECT_EQ(page->shown[1].type, TournamentType::Constructed1v1);

    // A row may lack what is not needed to show it: its type is then 1v1 constructed.
    deliver({good});
    // These four members are the ones whose absence refused the list above. The others may be
    // missing, but not malformed: a list without playersEntered is accepted, and one that sends it
    // as text is refused.
    Members bare = {{"tournamentId", wire::i(11)}, {"state", wire::s("running")}, {"name", wire::s("Bare Cup")},
        {"start", wire::dateTime(isoTime(good.start))}};
    const size_t before = refills();
    bench.server()->pushValue("TournamentsList", wire::arr({wire::st(bare)}));
    ASSERT_TRUE(bench.stepUntil([&] { return refills() > before; })) << bench.trace();
    EXPECT_EQ(cells(*page->list, 0), std::vector<std::string>{"Bare Cup"});
    EXPECT_EQ(cells(*page->list, 4), std::vector<std::string>{"running"});
    ASSERT_EQ(page->shown.size(), 1u);
    EXPECT_EQ(page->shown[0].type, TournamentType::Constructed1v1);
}

TEST_F(TournamentsTest, FiltersShowTheirRowsAndARowKeyOpensTheShownEntry)
{
    const auto page = open();
    ASSERT_TRUE(page);
    deliver(offer());
    struct FilterCase {
        const char* button;
        std::vector<std::string> names;
    };
    // The button's name is also the value of the page's filter. A sit-and-go belongs to its type
    // as well, so "Quick Ffa" is under both sitAndGo and ffa, and 1v1 takes sealed and constructed
    // together. "Mine" is an ffa tournament and comes last, after the pushed entries.
    const std::vector<FilterCase> cases = {
        {"sitAndGo", {"Quick Ffa", "Quick Duel"}},
        {"2v2Random", {"Teams"}},
        {"ffa", {"Ffa One", "Ffa Two", "Quick Ffa", "Ffa Three", "Mine"}},
        {"1v1", {"Duel Sealed", "Duel Built", "Quick Duel"}},
        {"myTournaments", {"Mine"}},
        {"all", {"Ffa One", "Duel Sealed", "Ffa Two", "Teams", "Quick Ffa", "Duel Built", "Ffa Three", "Quick Duel",
                    "Mine"}},
    };
    for (const FilterCase& c : cases) {
        ASSERT_TRUE(bench.click(std::string("tournamentsPage/") + c.button)) << c.button;
        EXPECT_EQ(page->filter, c.button);
        EXPECT_EQ(namesOf(page->shown), c.names) << c.button;
        EXPECT_EQ(cells(*page->list, 0), c.names) << c.button;
    }

    // Key 3 of the ffa rows is the fourth ffa entry, a tournament: its page opens over the list.
    ASSERT_TRUE(bench.click("tournamentsPage/ffa"));
    // The ffa rows are Ffa One, Ffa Two, Quick Ffa and Ffa Three, so key 3 must give id 7. If the
    // key were looked up in the unfiltered list, it would give "Teams" with id 4 instead.
    ASSERT_TRUE(bench.click("tournamentsPage/tournaments/3"));
    const auto details = topPage<TournamentDetails>();
    ASSERT_TRUE(details) << bench.trace();
    EXPECT_EQ(details->tournamentId, 7) << "Ffa Three";
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromTournamentsList") == 1; }))
        << "the list page is hidden under it";
}

TEST_F(TournamentsTest, ThePlayersOwnTournamentsJoinFromTheNextFilterClick)
{
    const auto page = open();
    ASSERT_TRUE(page);
    deliver({entry(1, "Ffa One", TournamentType::Ffa)});
    EXPECT_EQ(namesOf(page->shown), std::vector<std::string>{"Ffa One"}) << "the push shows what it holds";
    // The merge is done as the push is read, into allTournaments; shown still holds the pushed
    // entries alone. The next filter click takes its rows from allTournaments, and with it "Mine"
    // appears.
    EXPECT_EQ(namesOf(page->allTournaments), (std::vector<std::string>{"Ffa One", "Mine"}));
    // A reference into the page's own list, to be used only before the next push, which may
    // rebuild that list and leave it dangling.
    const TournamentSummary& merged = page->allTournaments.back();
    EXPECT_EQ(merged.tournamentId, myOwnTournament);
    EXPECT_TRUE(merged.prizeCode.empty());
    EXPECT_TRUE(merged.prizes.empty());

    ASSERT_TRUE(bench.click("tournamentsPage/all"));
    ASSERT_EQ(page->list->getRows().size(), 2u);
    // From the record in SetUp: two teams, one round, two players a team and Ann as the only
    // entrant, so one of 2^1 x 2 = 4.
    EXPECT_EQ(page->list->getRows()[1].cells[5].text, "1/4") << "one of four seats";

    // Listed by the server: no second row.
    TournamentSummary listed = entry(myOwnTournament, "Mine", TournamentType::Ffa);
    // Tournament 77 now comes from the server and from myGames. The merge has to know it by its
    // id, or the page would show three rows.
    deliver({entry(1, "Ffa One", TournamentType::Ffa), listed});
    ASSERT_TRUE(bench.click("tournamentsPage/all"));
    EXPECT_EQ(page->shown.size(), 2u);
}

TEST_F(TournamentsTest, ASitAndGoEnteredFillsAndLaunchesIntoItsTournamentPage)
{
    const auto page = open();
    ASSERT_TRUE(page);
    // A copy of "Quick Ffa", changed and put back in the same place below, so that it is still row
    // 0 of the sit-and-go filter.
    TournamentSummary quick = offer()[4];
    // Two prizes for a text of three places: the third has no record and has to read "none". Each
    // of the two sets only one of points and packs, and the other is left out of its line.
    quick.prizes = {PrizeRecord{}, PrizeRecord{}};
    quick.prizes[0].points = 50;
    quick.prizes[1].packs = 2;
    std::vector<TournamentSummary> list = offer();
    list[4] = quick;
    deliver(list);
    ASSERT_TRUE(bench.click("tournamentsPage/sitAndGo"));
    ASSERT_TRUE(bench.click("tournamentsPage/tournaments/0"));
    const auto dialogs = bench.shown<SitngoEntryDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    const auto dialog = dialogs[0];
    EXPECT_EQ(dialog->layer, WindowLayer::game);
    EXPECT_EQ(dialog->title->text, "Quick Ffa");
    EXPECT_EQ(dialog->type->text, "free for all");
    EXPECT_EQ(dialog->cost->text, "Enter this Sit And Go Tournament for 100 points?");
    EXPECT_EQ(dialog->prizes->text, "Prizes:\n1st: 50 Points\n2nd: 2 Packs\n3rd: none\n");
    // Opening the dialog must not take a seat, since a seat may cost points. The request goes out
    // only after ok.
    EXPECT_EQ(requests("SubscribeToSitngo"), 0u) << "the dialog asks nothing";

    // The server reads nothing until the room was seen joining: on a loaded machine its answer
    // could otherwise arrive in the frame that opens the room.
    bench.server()->pauseReading(true);
    ASSERT_TRUE(bench.click("sitngoEntryDlg/ok"));
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() != nullptr; }));
    const auto room = topPage<Sitngo>();
    EXPECT_EQ(room->count->text, "status: joining sitngo room...");
    bench.server()->pauseReading(false);
    ASSERT_TRUE(bench.stepUntil([&] { return room->seat == Sitngo::Seat::joined; })) << bench.trace();
    EXPECT_EQ(room->count->text, "status: joined sitngo room");
    // The parameter is the tournamentId of the list entry, here 5, which the dialog handed to the
    // room.
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToSitngo").at(0).intParam(0), 5);
    EXPECT_EQ(room->title->text, "Quick Ffa");
    EXPECT_EQ(room->prizes->text, "Prizes:\n1st: 50 Points\n2nd: 2 Packs\n3rd: none\n");
    EXPECT_TRUE(bench.shown<SitngoEntryDlg>().empty()) << "the dialog closed";

    // The push carries only the number of players present. The 8 in the text is the sitngoCount
    // that the room got from its list entry.
    bench.server()->pushValue("SitngoState", wire::i(5));
    ASSERT_TRUE(bench.stepUntil([&] { return room->count->text == "status: 5 of 8 players in room"; }))
        << room->count->text;

    // The launch names the tournament to open, 42, which is not the sit-and-go's own id 5. The
    // details page must show the pushed id.
    bench.server()->pushValue("SitngoLaunch", wire::i(42));
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<TournamentDetails>() != nullptr; })) << bench.trace();
    EXPECT_EQ(topPage<TournamentDetails>()->tournamentId, 42);
    EXPECT_TRUE(room->pushIds().empty());
    EXPECT_TRUE(room->popRequested);
    // The room object is still held by this test, so a handler left behind would change its count.
    // The text staying at 5 shows that the room stopped listening when it launched.
    bench.server()->pushValue("SitngoState", wire::i(6));
    bench.step(20);
    EXPECT_EQ(room->count->text, "status: 5 of 8 players in room") << "the room hears no more";
}

TEST_F(TournamentsTest, ARoomLeftBeforeItsSeatSendsNothingAndGivesALateSeatBack)
{
    const auto page = open();
    ASSERT_TRUE(page);
    // Keeps the room in its joining state, so that cancel is clicked while the seat is asked for
    // but not yet given.
    seatUnanswered = true;
    const auto room = enterQuickFfa(*page);
    ASSERT_TRUE(room);
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToSitngo") == 1; }));
    ASSERT_TRUE(bench.click("sitngo/cancel"));
    bench.step(20);
    // The player holds no seat yet, so there is nothing to return at this point; a request here
    // would be for a seat the server never gave.
    EXPECT_EQ(requests("UnsubscribeFromSitngo"), 0u);
    EXPECT_NE(topPage<Sitngo>(), room) << "the room is popped";
    EXPECT_TRUE(room->pushIds().empty());

    // The seat arrives after all: it goes straight back.
    room->onSubscribeToSitngo();
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromSitngo") == 1; }));
    EXPECT_EQ(bench.server()->requestsOf("UnsubscribeFromSitngo").at(0).intParam(0), 5);
}

// The seat refused, or never answered, after its room was left: the entry may have cost points, so
// what became of it is said by the sit-and-go's name over whatever page is shown. Never answered is
// no refusal: it is said as an answer that did not come.
TEST_F(TournamentsTest, ASeatThatFailsAfterItsRoomWasLeftIsSaidByName)
{
    struct Case {
        bool refused; // or never answered: the call's time-out
        const char* message;
    };
    // Both cases run on one bench, so each compares the seat requests with a count of its own and
    // has to clear up at the end of the loop.
    for (const Case& c : {Case{true, "Entering Quick Ffa failed: room is full"},
             Case{false, "Entering Quick Ffa: the answer did not come. The game will ask the server what happened."}}) {
        SCOPED_TRACE(c.message);
        const auto page = open();
        ASSERT_TRUE(page);
        // Set in the refused case too: the fault is sent by hand below, once the room has been
        // left. With seatRefused the answer could arrive while the room is still open.
        seatUnanswered = true;
        const size_t before = requests("SubscribeToSitngo");
        const auto room = enterQuickFfa(*page);
        ASSERT_TRUE(room);
        ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToSitngo") == before + 1; }));
        ASSERT_TRUE(bench.click("sitngo/cancel"));
        bench.step(20);
        ASSERT_NE(topPage<Sitngo>(), room);
        EXPECT_TRUE(bench.messageDialogs().empty());
        if (c.refused) {
            // The newest request belongs to this turn of the loop. Its reqid is captured by value,
            // because the posted function runs later on the server's side.
            const int reqid = bench.server()->requestsOf("SubscribeToSitngo").back().reqid;
            bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 5, "room is full"); });
        }
        // In the second case nothing is sent at all, so this wait has to last until the call's own
        // time-out has passed.
        ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); }, 200, 0.25f)) << bench.trace();
        EXPECT_EQ(bench.messageDialogs().front()->text->text, c.message);
        if (!c.refused) {
            // The session renewed, the server's list of the player's tournaments settles it.
            // in place of the box that said the answer did not come.
            ASSERT_TRUE(bench.stepUntil([&] {
                const auto boxes = bench.messageDialogs();
                // Exactly one box is demanded: the final word has to replace the earlier message,
                // not stand beside it.
                return boxes.size() == 1 &&
                    boxes.back()->text->text == "Entering Quick Ffa: the server did not take it. You may try again.";
            }, 400, 0.25f)) << bench.trace();
        }
        EXPECT_EQ(requests("UnsubscribeFromSitngo"), 0u) << "no seat to give back";
        for (const auto& box : bench.messageDialogs())
            box->close();
        // Puts the bench back for the next turn: the boxes are closed, seats are answered again,
        // and the page is taken off the stack, so that open() pushes a fresh one.
        seatUnanswered = false;
        MenuStack::instance()->requestPopThrough(page);
        bench.step(5);
    }
}

// Two sit-and-go seats asked for from the list, the first answered last: each answer acts on its
// own seat. The refusal of the second names the second, and the seat of the first opens the room
// of the first.
TEST_F(TournamentsTest, EachSeatAnswerFromTheListActsOnItsOwnSitAndGo)
{
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject("ui/tournaments/tournamentsList", restored)) << bench.trace();
    const auto page = std::dynamic_pointer_cast<TournamentsList>(restored);
    ASSERT_TRUE(page);
    MenuStack::instance()->push(page, WindowScope::session());
    bench.step(2);
    // The entries are handed straight to the reply handler, so this test depends on no list
    // request. The two sit-and-gos get rows 0 and 1.
    page->onGetTournaments({entry(30, "First Seat", TournamentType::Sealed1v1, true),
        entry(31, "Second Seat", TournamentType::Ffa, true)});

    seatUnanswered = true;
    // Both confirmations are given before any seat is answered. The flag set above keeps the two
    // requests open side by side.
    for (const char* row : {"tournamentsList/list/0", "tournamentsList/list/1"}) {
        ASSERT_TRUE(bench.click(row));
        ASSERT_TRUE(bench.click("okCancelMessageDialog/ok")) << bench.trace();
        bench.step(3);
    }
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToSitngo") == 2; }));
    // The requests stand in the order sent, 30 and then 31. Their reqids are what allows the
    // answers to be given in the opposite order.
    const auto seats = bench.server()->requestsOf("SubscribeToSitngo");
    ASSERT_EQ(seats.at(0).intParam(0), 30);
    ASSERT_EQ(seats.at(1).intParam(0), 31);

    const int second = seats.at(1).reqid;
    // The later request is answered first. A page that tied an answer to the oldest open request
    // would name "First Seat" in the message.
    bench.server()->post([second](GameSession& session) { session.fault(second, 5, "room is full"); });
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); })) << bench.trace();
    EXPECT_EQ(bench.messageDialogs().back()->text->text, "Entering Second Seat failed: room is full");
    bench.click("okMessageDialog/ok");
    bench.step(5);
    EXPECT_EQ(topPage<TournamentsList>(), page) << "no room for a refused seat";

    const int first = seats.at(0).reqid;
    // Now the other way round: a page that remembered only the seat asked for last would open the
    // room of 31 here, or none after its refusal.
    bench.server()->post([first](GameSession& session) { session.respondValue(first, 0); });
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() != nullptr; })) << bench.trace();
    EXPECT_EQ(topPage<Sitngo>()->title->text, "First Seat");
    EXPECT_EQ(topPage<Sitngo>()->sitngoId, 30);
    EXPECT_EQ(topPage<Sitngo>()->seat, Sitngo::Seat::joined);
}

TEST_F(TournamentsTest, ASeatedPlayerLeavingTheRoomGivesTheSeatBack)
{
    const auto page = open();
    ASSERT_TRUE(page);
    const auto room = enterQuickFfa(*page);
    ASSERT_TRUE(room);
    // The seat has to be there before cancel is clicked. Left earlier, the room would send nothing
    // at that moment, which is the case of another test.
    ASSERT_TRUE(bench.stepUntil([&] { return room->seat == Sitngo::Seat::joined; }));
    ASSERT_TRUE(bench.click("sitngo/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromSitngo") == 1; }));
    EXPECT_EQ(bench.server()->requestsOf("UnsubscribeFromSitngo").at(0).intParam(0), 5);
    EXPECT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() == nullptr; }));
}

TEST_F(TournamentsTest, ARefusedSeatChangesTheStatusLineAndNobodyWaits)
{
    const auto page = open();
    ASSERT_TRUE(page);
    // Must be set before the room opens, as the answer is chosen when the request arrives. The
    // refusal reaches a room that is still shown, so it is told in the status line and not in a
    // message box.
    seatRefused = true;
    const auto room = enterQuickFfa(*page);
    ASSERT_TRUE(room);
    ASSERT_TRUE(bench.stepUntil([&] { return room->count->text == "status: unable to join sitngo at this time"; }));
    EXPECT_EQ(topPage<Sitngo>(), room) << "the room stays for the player to leave";
    bench.step(2);
    EXPECT_FALSE(bench.isShown("sitngo/waiting")) << "nobody waits in a room that refused the seat";
    EXPECT_TRUE(bench.isShown("sitngo/count"));
    ASSERT_TRUE(bench.click("sitngo/cancel"));
    bench.step(20);
    // A refused seat was never held, so leaving the room must send no request to give it back.
    EXPECT_EQ(requests("UnsubscribeFromSitngo"), 0u);
}

TEST_F(TournamentsTest, TheEntryDialogAnswersOnceAndTakesEveryKey)
{
    const auto page = open();
    ASSERT_TRUE(page);
    deliver(offer());
    ASSERT_TRUE(bench.click("tournamentsPage/sitAndGo"));

    // Row 1 of the sit-and-go filter is "Quick Duel" with id 8, the id the handler below looks
    // for.
    ASSERT_TRUE(bench.click("tournamentsPage/tournaments/1"));
    auto dialog = bench.shown<SitngoEntryDlg>().at(0);
    int entered = 0;
    int cancelled = 0;
    // A wrong id adds 100, so the single check for 1 covers both the id and the number of times
    // the signal came.
    dialog->entered.connect([&](int id) { entered += id == 8 ? 1 : 100; });
    dialog->cancelled.connect([&] { ++cancelled; });
    InputEvent other;
    other.a = 30;
    // The dialog reports the key as handled, though it does nothing with it, so the key goes no
    // further to the page underneath. Only Enter, key 28 below, gives an answer.
    EXPECT_TRUE(dialog->onKeyDown(other)) << "any key is taken";
    EXPECT_EQ(entered, 0);
    bench.press(28);
    // The second press comes without waiting for the dialog to close. A dialog that answered again
    // would ask for a second seat.
    bench.press(28);
    EXPECT_EQ(entered, 1) << "Enter answers once";
    ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<SitngoEntryDlg>().empty(); }));
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() != nullptr; }));
    ASSERT_TRUE(bench.click("sitngo/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<Tournaments>() == page; }));

    ASSERT_TRUE(bench.click("tournamentsPage/tournaments/1"));
    // This is a new dialog and needs its own connections, but it shares the counters. That entered
    // is still 1 at the end therefore says that cancelling did not enter.
    dialog = bench.shown<SitngoEntryDlg>().at(0);
    dialog->entered.connect([&](int) { ++entered; });
    dialog->cancelled.connect([&] { ++cancelled; });
    ASSERT_TRUE(bench.click("sitngoEntryDlg/cancel"));
    bench.step(10);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(bench.shown<SitngoEntryDlg>().empty());
    EXPECT_EQ(topPage<Tournaments>(), page);
}

TEST_F(TournamentsTest, TheListPageSeatsThePlayerAndHandsTheRoomItsSeat)
{
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject("ui/tournaments/tournamentsList", restored)) << bench.trace();
    const auto page = std::dynamic_pointer_cast<TournamentsList>(restored);
    ASSERT_TRUE(page);
    MenuStack::instance()->push(page, WindowScope::session());
    bench.step(2);

    TournamentSummary done = entry(20, "Done", TournamentType::Ffa);
    done.state = TournamentState::Completed;
    TournamentSummary gone = entry(21, "Gone", TournamentType::Ffa);
    gone.state = TournamentState::Cancelled;
    TournamentSummary running = entry(22, "Running", TournamentType::Random2v2);
    running.state = TournamentState::Running;
    // Two of these four entries become summaries, as the keys checked below show: those of the
    // next reply begin at 2.
    page->onGetTournaments({entry(1, "Ffa One", TournamentType::Ffa), done, gone, running});
    TournamentSummary free = entry(30, "Free Seat", TournamentType::Sealed1v1, true);
    // The points are set to 0 so that the question says "for free". The entry has a start time
    // like the others, but as a sit-and-go it shows "SIT-N-GO" in place of the date.
    free.pointCost = 0;
    page->onGetTournaments({entry(2, "Duel", TournamentType::Constructed1v1), free});
    const std::vector<ListRow>& rows = page->list->getRows();
    ASSERT_EQ(rows.size(), 2u) << "the second reply replaces the rows";
    EXPECT_EQ(rows[0].key, 2) << "keys go on after the summaries of the first reply";
    EXPECT_EQ(rows[1].key, 3);
    EXPECT_EQ(cells(*page->list, 1), (std::vector<std::string>{"1v1 constructed", "1v1 sealed"}));
    EXPECT_EQ(cells(*page->list, 2), (std::vector<std::string>{"03/06/21 05:06", "SIT-N-GO"}));

    seatUnanswered = true;
    // The last part of the path is the row's position, not its key: this row is at position 1 and
    // has key 3.
    ASSERT_TRUE(bench.click("tournamentsList/list/1"));
    ASSERT_EQ(bench.messageDialogs().size(), 1u);
    EXPECT_EQ(bench.messageDialogs()[0]->text->text, "Enter this sit-n-go tournament for free");
    ASSERT_TRUE(bench.click("okCancelMessageDialog/ok")) << bench.trace();
    ASSERT_TRUE(bench.stepUntil([&] { return requests("SubscribeToSitngo") == 1; }));
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToSitngo").at(0).intParam(0), 30);
    // The same room again while its seat is asked for: said to be under way, nothing sent.
    ASSERT_TRUE(bench.click("tournamentsList/list/1"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); }));
    EXPECT_EQ(bench.messageDialogs().back()->text->text, "Entering Free Seat is under way.");
    bench.click("okMessageDialog/ok");
    bench.step(5);
    // Still the one request from before: a second one for the same room could charge the player
    // twice.
    EXPECT_EQ(requests("SubscribeToSitngo"), 1u);

    // Refused: the room is offered again, and the seat got next opens it.
    const int reqid = bench.server()->requestsOf("SubscribeToSitngo").at(0).reqid;
    bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 5, "room is full"); });
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); }));
    EXPECT_EQ(bench.messageDialogs().back()->text->text, "Entering Free Seat failed: room is full");
    bench.click("okMessageDialog/ok");
    bench.step(5);
    EXPECT_EQ(topPage<TournamentsList>(), page);
    // The earlier request has had its fault, so only the next attempt is affected: it now gets the
    // general successful reply.
    seatUnanswered = false;
    ASSERT_TRUE(bench.click("tournamentsList/list/1"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); }));
    ASSERT_TRUE(bench.click("okCancelMessageDialog/ok")) << bench.trace();
    ASSERT_TRUE(bench.stepUntil([&] { return topPage<Sitngo>() != nullptr; })) << bench.trace();
    // One refused and one granted, both sent by the list page. The room is opened with its seat
    // already joined and sends no request of its own, unlike the room opened from the tournaments
    // page, which starts out joining.
    EXPECT_EQ(requests("SubscribeToSitngo"), 2u);
    const auto room = topPage<Sitngo>();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->seat, Sitngo::Seat::joined);
    EXPECT_EQ(room->title->text, "Free Seat");
    EXPECT_EQ(room->count->text, "status: joined sitngo room");
    bench.step(2);
    // Called directly in place of the push. The 8 is the sitngoCount of "Free Seat", which shows
    // that the list page passed the entry's size to the room.
    room->onSitngoState(2);
    EXPECT_EQ(room->count->text, "status: 2 of 8 players in room");
    ASSERT_TRUE(bench.click("sitngo/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return requests("UnsubscribeFromSitngo") == 1; }));
    // Giving the seat back is the room's task even though the list page asked for it, so the room
    // must have been given the id 30.
    EXPECT_EQ(bench.server()->requestsOf("UnsubscribeFromSitngo").at(0).intParam(0), 30);

    ASSERT_TRUE(bench.stepUntil([&] { return topPage<TournamentsList>() == page; }));
    page->onCommand(0, "back");
    EXPECT_TRUE(page->popRequested);
}

TEST_F(TournamentsTest, ARoomBeforeAnyCountShowsOnlyItsStatusWord)
{
    // Restored from its definition alone, with no tournament entry given to it. The size of 20 is
    // therefore the room's own starting value, and a count that arrives now is shown against it.
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject(Sitngo::definitionName, restored));
    const auto room = std::dynamic_pointer_cast<Sitngo>(restored);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->count->text, "status:");
    EXPECT_EQ(room->roomSize, 20);
    room->onSitngoState(3);
    EXPECT_EQ(room->count->text, "status: 3 of 20 players in room");
}

// ---------------------------------------------------------------- tables

TEST(TournamentsTables, CellsCostsCapacitiesAndDates)
{
    // These tests have no fixture, so the zone is set here as well. formatDate is checked further
    // down against times in UTC.
    ScopedEnv zone("TZ", "UTC");
    tzset();
    for (const auto& [code, level] : std::vector<std::pair<std::string, std::string>>{
             {"T-LEVEL1", "1"}, {"T-LEVEL3", "3"}, {"T-LEVEL5", "5"}, {"T-LEVEL9", "C"}, {"", "C"}})
        EXPECT_EQ(Tournaments::levelName(code), level) << code;

    // The seats are teams to the power of rounds, times the players a team, held within the range
    // of int.
    struct Capacity {
        int teams, rounds, perTeam;
        int64_t seats;
    };
    // 4^0 x 3 is 3. 2^-1 is cut to 0 before it is multiplied, so 8 players a team give 0 and not
    // 4. (-1000)^3 still fits as -1000000000, while (-1000)^5 stops at INT_MIN. 2^30 fits, but
    // times 4 it is 2^32 and stops at INT_MAX. 0^0 counts as 1, which leaves INT_MAX as it is.
    for (const Capacity& c : std::vector<Capacity>{{2, 3, 1, 8}, {2, 3, 2, 16}, {4, 0, 3, 3}, {2, -1, 8, 0},
             {1000, 1000, 1, INT_MAX}, {-1000, 3, 1, -1000000000}, {-1000, 5, 1, INT_MIN}, {2, 30, 4, INT_MAX}, {0, 0, INT_MAX, INT_MAX}}) {
        TournamentSummary t;
        t.teamsPerGame = c.teams;
        t.maxRounds = c.rounds;
        t.playersPerTeam = c.perTeam;
        EXPECT_EQ(Tournaments::capacity(t), c.seats) << c.teams << "^" << c.rounds << " x " << c.perTeam;
    }

    // A cost of zero is left out of the question, and "and" appears only when both are asked. With
    // neither, the text says "for free".
    for (const auto& [points, packs, text] : std::vector<std::tuple<int, int, std::string>>{
             {100, 0, "Enter this Sit And Go Tournament for 100 points?"},
             {0, 3, "Enter this Sit And Go Tournament for 3 packs?"},
             {0, 0, "Enter this Sit And Go Tournament for free?"},
             {100, 3, "Enter this Sit And Go Tournament for 100 points and 3 packs?"}})
        EXPECT_EQ(SitngoEntryDlg::question(points, packs), text);

    // The value 9 has no enumerator; the cast lets the test show that such a type gets the name
    // "custom" and not that of a known type.
    for (const auto& [type, text] : std::vector<std::pair<int, std::string>>{
             {0, "free for all"}, {1, "2v2 random teams"}, {2, "1v1 sealed"}, {3, "1v1 constructed"}, {9, "custom"}})
        EXPECT_EQ(Sitngo::gameTypeName(static_cast<TournamentType>(type)), text);

    // This time is 09:03:07; the seconds are dropped, not rounded.
    EXPECT_EQ(TournamentsList::formatDate(1262682187), "01/05/10 09:03");
    EXPECT_EQ(TournamentsList::formatDate(1615007160), "03/06/21 05:06");
    // The year of such a time does not fit into a tm, so there is no date to print and the cell
    // gets "-". A formatter that used the failed conversion would read through a null pointer.
    EXPECT_EQ(TournamentsList::formatDate(INT64_MAX), "-");
    EXPECT_EQ(TournamentsList::formatDate(INT64_MIN), "-");

    // No subscription reply yet: the player's tournaments are not known.
    Tournaments page;
    // The page is built directly and never pushed, so no reply has filled myTournamentIds. With no
    // id to match, this filter must show nothing rather than fall back to the whole list.
    page.filter = "myTournaments";
    page.refill({entry(1, "Ffa One", TournamentType::Ffa)});
    EXPECT_TRUE(page.shown.empty());
}

} // namespace
