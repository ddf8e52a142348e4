// The resume page (the home screen's "MY GAMES") and its rows in the running client on the screen
// bench: the texts of a game row as a table (in UTC), times no calendar holds, which records get a
// row, and where a row's click leads.
#include "app/MyGamesAndTournaments.h"
#include "app/screens/Resume.h"
#include "app/screens/TournamentDetails.h"
#include "support/ScopedEnv.h"
#include "HomeScreens.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

using namespace vx;
using namespace vx::test;

namespace {

// Feeds records to the resume page inside the pushed home screen and checks the rows it makes of
// them. Most tests replace the lists in the client's MyGamesAndTournaments and step a few frames,
// after which the page has rebuilt its rows; the last sends pushes from the server instead. Row
// texts are checked through the static functions of Resume with no window involved. The time zone
// is set to UTC before the bench starts and put back in TearDown, because the created times are
// written in local time.
class ResumeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::tzset();
        ASSERT_TRUE(home.start(false)) << home.bench.failure() << "\n" << home.bench.trace();
        screen = home.push<Home2>(Home2::definitionName);
        ASSERT_TRUE(screen && screen->resume) << home.bench.trace();
    }
    void TearDown() override
    {
        // The variable has to be put back before tzset runs, as tzset reads TZ from the
        // environment at that moment.
        utc.reset();
        ::tzset();
    }
    // Tournaments get ids from 100 and games from 200, so an id tells which list and which place a
    // row came from. Both lists are replaced, so nothing is left of an earlier call.
    void list(int tournamentCount, int gameCount)
    {
        std::vector<TournamentRecord> tournaments(static_cast<size_t>(tournamentCount));
        for (int n = 0; n < tournamentCount; ++n) {
            tournaments[static_cast<size_t>(n)].tournamentId = 100 + n;
            tournaments[static_cast<size_t>(n)].name = "Cup " + std::to_string(n);
        }
        std::vector<MyGameRecord> games(static_cast<size_t>(gameCount));
        for (int n = 0; n < gameCount; ++n) {
            games[static_cast<size_t>(n)].gameId = 200 + n;
            games[static_cast<size_t>(n)].gameName = "G" + std::to_string(n);
        }
        MyGamesAndTournaments& mine = *home.bench.app().myGames;
        mine.replaceTournaments(tournaments);
        mine.replaceGames(games);
        // The page takes up the new lists while frames run, so the rows are not read straight
        // after the change.
        home.bench.step(2);
    }
    // "T100 T101 G200": what each row stands for, in order.
    std::string rowIds() const
    {
        std::string out;
        for (const auto& row : screen->resume->rows)
            out += (out.empty() ? "" : " ") + std::string(row->isTournament ? "T" : "G") + std::to_string(row->id);
        return out;
    }

    // Set while the fixture is constructed, which comes before SetUp and its tzset. A pointer, so
    // that TearDown can end the setting before the fixture itself is destroyed.
    std::unique_ptr<ScopedEnv> utc = std::make_unique<ScopedEnv>("TZ", "UTC");
    HomeScreenBench home;
    std::shared_ptr<Home2> screen;
};

} // namespace

TEST_F(ResumeTest, AGameRowsTextsFollowItsRecord)
{
    // The private prefix comes first, then the kind: source 2 is sealed, 0 constructed, and others
    // are a plain game. The turn is shown for a running game alone. Created is in seconds since
    // 1970, so -1 is the last second of 1969. 253402300800 is the first second of the year 10000
    // and gives a dash, as do the two limits of the type.
    const struct {
        bool isPrivate;
        int source;
        int state;
        int64_t created;
        const char* title;
        const char* description;
        const char* status;
    } cases[] = {
        {true, 2, 0, 1796939023, "Private Sealed Game: Weekend", " Created: Thu Dec 10 21:43:43 2026 Map: outpost",
            "status: running current turn: 5"},
        {false, 0, 2, 1772341443, "Constructed Game: Weekend", " Created: Sun Mar  1 05:04:03 2026 Map: outpost", "status: paused"},
        {true, 1, 1, 0, "Private Game: Weekend", " Created: Thu Jan  1 00:00:00 1970 Map: outpost", "status: completed"},
        {false, 1, 3, -1, "Game: Weekend", " Created: Wed Dec 31 23:59:59 1969 Map: outpost", "status: error"},
        {false, 7, 9, std::numeric_limits<int64_t>::max(), "Game: Weekend", " Created: - Map: outpost", "status: unknown"},
        {false, 2, 0, std::numeric_limits<int64_t>::min(), "Sealed Game: Weekend", " Created: - Map: outpost",
            "status: running current turn: 5"},
        {false, 2, 0, 253402300800, "Sealed Game: Weekend", " Created: - Map: outpost", "status: running current turn: 5"},
    };
    for (const auto& c : cases) {
        MyGameRecord game;
        game.gameName = "Weekend";
        game.mapName = "outpost";
        game.turnNumber = 5;
        game.isPrivate = c.isPrivate;
        game.inventorySource = c.source;
        // The cast lets the table pass numbers without a status of their own, such as 9, which
        // reads as unknown.
        game.state = static_cast<GameStatus>(c.state);
        game.created = c.created;
        EXPECT_EQ(Resume::gameTitle(game), c.title) << c.created;
        EXPECT_EQ(Resume::gameDescription(game), c.description) << c.created;
        EXPECT_EQ(Resume::gameStatus(game), c.status) << c.created;
    }
}

TEST_F(ResumeTest, TournamentsComeFirstAndGamesOnlyUnderSixTournamentRows)
{
    // Seven rows are the most that appear. Five tournaments leave room for two games, 5 + 2 = 7,
    // but six keep games out altogether although a seventh place is free.
    const struct {
        int tournaments;
        int games;
        const char* rows;
    } cases[] = {
        {0, 9, "G200 G201 G202 G203 G204 G205 G206"},
        {6, 4, "T100 T101 T102 T103 T104 T105"},
        {5, 3, "T100 T101 T102 T103 T104 G200 G201"},
        {9, 0, "T100 T101 T102 T103 T104 T105 T106"},
        {0, 0, ""},
    };
    for (const auto& c : cases) {
        // The same page serves each case in turn, so the rows of the case before have to go as
        // well.
        list(c.tournaments, c.games);
        EXPECT_EQ(rowIds(), c.rows) << c.tournaments << " " << c.games;
    }
    list(1, 1);
    ASSERT_EQ(screen->resume->rows.size(), 2u);
    const auto& tournamentRow = screen->resume->rows[0];
    EXPECT_EQ(tournamentRow->description->text, "tournament");
    EXPECT_EQ(tournamentRow->title->text, "Cup 0");
    EXPECT_EQ(tournamentRow->status->text, "status");
    // Rows stand one under the other.
    EXPECT_EQ(screen->resume->rows[1]->position.y - tournamentRow->position.y, tournamentRow->size.y);
    // The rows of earlier lists are gone.
    home.bench.step(3);
    // Counts row windows among the page's children, not entries in its rows list. A row dropped
    // from the list but left in the window tree would show up here.
    int rowWindows = 0;
    for (const auto& child : screen->resume->getChildren())
        rowWindows += std::dynamic_pointer_cast<ResumeBtn>(child) ? 1 : 0;
    EXPECT_EQ(rowWindows, 2);
}

TEST_F(ResumeTest, AGameRowJoinsTheGame)
{
    list(1, 1);
    // The rows exist before the page is selected, but a click needs them on the screen.
    screen->selectPage(AppMenu::resume);
    home.bench.step(3);
    ASSERT_TRUE(screen->resume->isShownInTree());
    // With one tournament and one game the game is the second row, and its id is 200.
    ASSERT_TRUE(home.bench.click(screen->resume->rows[1]));
    EXPECT_TRUE(home.bench.traced("joining game 200")) << home.bench.trace();
    EXPECT_TRUE(home.requested("SubscribeToGame"));
}

TEST_F(ResumeTest, ATournamentRowOpensItsPage)
{
    list(1, 1);
    screen->selectPage(AppMenu::resume);
    home.bench.step(3);
    ASSERT_TRUE(home.bench.click(screen->resume->rows[0]));
    home.bench.step(2);
    // The cast gives null when another screen is on top, so the assertion checks the kind of page
    // too.
    const auto details = std::dynamic_pointer_cast<TournamentDetails>(home.top());
    ASSERT_TRUE(details) << home.bench.trace();
    EXPECT_TRUE(home.requested("SubscribeToTournament"));
}

// A pushed tournament of the player's becomes a row and a count only when it reads whole: a push
// with only an id, or an id as a text, is refused and traced, never a nameless row that subscribes
// to tournament 0.
TEST_F(ResumeTest, OnlyAWholeTournamentStatusBecomesARow)
{
    using namespace wire;
    screen->selectPage(AppMenu::resume);
    home.bench.step(3);
    const std::string whole = st({{"tournamentId", i(99)}, {"name", s("Cup")}, {"state", s("running")},
        {"type", s("ffa")}, {"start", dateTime("20210306T05:06:00")}, {"players", arr({})}, {"games", arr({})}});
    // The first push lacks the other fields, the second also has its id as a text.
    for (const std::string& broken : {st({{"tournamentId", i(99)}}), st({{"tournamentId", s("99")}})}) {
        // Trace lines pile up, so the wait is for one more than before. Waiting for the text alone
        // would end at once in the second round, on the first round's line.
        const size_t refusals = home.bench.traceCount("push MyTournamentStatus unreadable");
        home.bench.server()->pushValue("MyTournamentStatus", broken);
        ASSERT_TRUE(home.bench.stepUntil(
            [&] { return home.bench.traceCount("push MyTournamentStatus unreadable") > refusals; }))
            << home.bench.trace();
        // Further frames give a wrongly accepted push time to become a row before its absence is
        // checked.
        home.bench.step(2);
        EXPECT_TRUE(home.bench.app().myGames->tournaments.empty()) << broken;
        EXPECT_EQ(rowIds(), "") << broken;
        EXPECT_EQ(screen->menu->myGamesCount, 0) << broken;
    }
    // Sent last, it shows that the refusals came from the content of the pushes and that the
    // client still accepts a good one after them.
    home.bench.server()->pushValue("MyTournamentStatus", whole);
    ASSERT_TRUE(home.bench.stepUntil([&] { return rowIds() == "T99"; })) << home.bench.trace();
    EXPECT_EQ(screen->menu->myGamesCount, 1);
    EXPECT_EQ(screen->resume->rows[0]->title->text, "Cup");
}
