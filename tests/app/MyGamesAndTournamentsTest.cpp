/*
 * Exercises the receiver of game and tournament status pushes by building XML-RPC documents,
 * parsing them and handing them to the conductor, so its lists, removed game ids and change signal
 * are checked without a network. The fixture registers the receiver and counts signals, and its
 * listing helpers turn records into short strings for comparison. Other tests cover removal by
 * direct call, dropping the registrations through the installed sink, and the login function that
 * fills both lists along with the session, name and stats singletons. Those singletons outlive a
 * test, so the login test resets the ones it fills.
 */
#include "app/LoggedInPlayer.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionRecords.h"

#include "support/PlatformGuard.h"
#include "tessera/PushDropSink.h"
#include "tessera/SocketConductor.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// One pushed status: a game ("MyGameStatus") or a tournament ("MyTournamentStatus").
struct Pushed {
    // Selects both the push method and the member names that deliver() writes: "tournamentId" and
    // "name" when true, "gameId" and "gameName" when false.
    bool tournament = false;
    int id = 0;
    std::string state;
    std::string name;
};

Pushed game(int id, const std::string& state, const std::string& name = "g") { return {false, id, state, name}; }
Pushed tournament(int id, const std::string& state, const std::string& name = "t") { return {true, id, state, name}; }

// The receiver registered on a conductor that is never connected: pushes are handed to it as the
// conductor's update would, from parsed documents.
class MyGamesAndTournamentsTest : public ::testing::Test {
protected:
    // Registration has to come first, since deliverPush finds the receiver by method name. The
    // counter counts signals, not pushes: one push can raise more than one.
    void SetUp() override
    {
        myGames->registerPushes(*conductor);
        myGames->changed.connect([this] { ++changes; });
    }

    // Goes through text and the parser rather than filling a record, so the receiver's reading of
    // the members is tested too.
    void deliver(const Pushed& p)
    {
        const std::string idName = p.tournament ? "tournamentId" : "gameId";
        const std::string nameName = p.tournament ? "name" : "gameName";
        std::vector<std::pair<std::string, std::string>> members = {{idName, i(p.id)}, {nameName, s(p.name)}, {"state", s(p.state)}};
        if (p.tournament) // what a tournament needs to be listed at all
            members.insert(members.end(), {{"start", dateTime("20210306T05:06:00")}, {"players", arr({})}, {"games", arr({})}});
        const std::string document = push(p.tournament ? "MyTournamentStatus" : "MyGameStatus", st(members));
        const auto tree = parseXmlRpc(document);
        // A failed ASSERT leaves only deliver(); the calling test carries on with its own checks.
        ASSERT_TRUE(tree) << document;
        conductor->deliverPush(p.tournament ? "MyTournamentStatus" : "MyGameStatus", *tree);
    }

    // Each entry is id, name and numeric state, so game 1 named "b" and paused reads "1 b 2",
    // while a running game ends in 0. The order is that of the list.
    std::vector<std::string> gamesListed() const
    {
        std::vector<std::string> out;
        for (const MyGameRecord& g : myGames->games)
            out.push_back(std::to_string(g.gameId) + " " + g.gameName + " " + std::to_string(static_cast<int>(g.state)));
        return out;
    }
    // Same format, but the numbers come from the tournament's own state enum: running is 1 here,
    // not 0 as for games, and cancelled is 3.
    std::vector<std::string> tournamentsListed() const
    {
        std::vector<std::string> out;
        for (const TournamentRecord& t : myGames->tournaments)
            out.push_back(std::to_string(t.tournamentId) + " " + t.name + " " + std::to_string(static_cast<int>(t.state)));
        return out;
    }

    PlatformGuard guard;
    std::shared_ptr<SocketConductor> conductor = std::make_shared<SocketConductor>("localhost", 1);
    std::shared_ptr<MyGamesAndTournaments> myGames = std::make_shared<MyGamesAndTournaments>();
    int changes = 0;
};

// The expected signal counts follow one pattern: a push that alters a list counts two, one that
// leaves the lists alone counts one. Running, error, running, paused for the same game gives 2 + 2
// + 1 + 1 = 6, because the last two are refused.
TEST_F(MyGamesAndTournamentsTest, PushSequencesKeepTheListsAndEmitChanged)
{
    struct Case {
        const char* what;
        std::vector<Pushed> pushes;
        std::vector<std::string> games;
        std::vector<std::string> tournaments;
        int changes;
        // Ids expected in removedGameIds. Only a game that was listed when it ended appears here;
        // tournaments leave no such trace, which is why a completed one can return.
        std::vector<int> removed;
    };
    const Case cases[] = {
        {"a new game is appended, then overwritten", {game(1, "running", "a"), game(1, "paused", "b")}, {"1 b 2"}, {}, 4, {}},
        {"games stay in arrival order", {game(2, "running"), game(1, "paused")}, {"2 g 0", "1 g 2"}, {}, 4, {}},
        {"completed removes a listed game",
            {game(1, "running"), game(2, "running"), game(1, "completed")}, {"2 g 0"}, {}, 6, {1}},
        {"a game removed by an error is never added again",
            {game(1, "running"), game(1, "error"), game(1, "running"), game(1, "paused")}, {}, {}, 6, {1}},
        {"completed for an unlisted game only emits once", {game(5, "completed")}, {}, {}, 1, {}},
        {"an unlisted completed game is no removal", {game(5, "error"), game(5, "running")}, {"5 g 0"}, {}, 3, {}},
        {"tournaments are appended and overwritten; cancelled stays",
            {tournament(7, "registering"), tournament(8, "running"), tournament(7, "cancelled", "c")}, {},
            {"7 c 3", "8 t 1"}, 6, {}},
        {"a completed tournament is removed", {tournament(7, "running"), tournament(7, "completed")}, {}, {}, 4, {}},
        {"completed for an unknown tournament only emits once", {tournament(9, "completed")}, {}, {}, 1, {}},
        {"a completed tournament may come back", {tournament(7, "running"), tournament(7, "completed"), tournament(7, "running")},
            {}, {"7 t 1"}, 6, {}},
    };
    // All cases share one fixture, so state is reset by hand. Without clearing the removed ids,
    // game 1 removed in the third case would be refused at the start of the fourth.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        myGames->games.clear();
        myGames->tournaments.clear();
        myGames->removedGameIds.clear();
        changes = 0;
        for (const Pushed& p : c.pushes)
            deliver(p);
        EXPECT_EQ(gamesListed(), c.games);
        EXPECT_EQ(tournamentsListed(), c.tournaments);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(myGames->removedGameIds, c.removed);
    }
}

// A direct removal signals once and blocks the id, so the later running push for game 4 is
// ignored.
TEST_F(MyGamesAndTournamentsTest, RemovingAGameRemembersItEvenWhenNotListed)
{
    myGames->removeGame(4);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(myGames->removedGameIds, ElementsAre(4));
    deliver(game(4, "running"));
    EXPECT_THAT(myGames->games, IsEmpty());
}

TEST_F(MyGamesAndTournamentsTest, DroppedPushesReachTheListsNoMore)
{
    // The sink must be installed before dropPushes(), which hands its registration ids to it.
    PushDropSink::install(conductor);
    myGames->dropPushes();
    // Drops are queued, so an update has to run before the pushes are delivered.
    conductor->update(false);
    deliver(game(1, "running"));
    deliver(tournament(1, "running"));
    EXPECT_THAT(myGames->games, IsEmpty());
    EXPECT_THAT(myGames->tournaments, IsEmpty());
    // Even an ignored push signals once, so zero shows that the receiver was not reached at all.
    EXPECT_EQ(changes, 0);
}

// Each registration is recorded once: a second record would be dropped twice, and the second drop
// could remove a registration made later under a reused name.
TEST_F(MyGamesAndTournamentsTest, EachPushRegistrationIsDroppedOnce)
{
    // Takes the conductor's place as the sink and just notes the ids, making a repeated drop
    // visible.
    struct NotingSink : PushDropSink {
        std::vector<int> ids;
        void queuePushDrop(int id) override { ids.push_back(id); }
    };
    const auto sink = std::make_shared<NotingSink>();
    PushDropSink::install(sink);
    myGames->dropPushes();
    PushDropSink::install(nullptr);
    // One id for games and one for tournaments; the size is asserted before indexing.
    ASSERT_EQ(sink->ids.size(), 2u);
    EXPECT_NE(sink->ids[0], sink->ids[1]);
}

TEST_F(MyGamesAndTournamentsTest, TheLoggedInPlayerFillsTheSessionNamesAndBothLists)
{
    ClientSession& session = *ClientSession::instance();
    PlayerNames::instance()->clear();
    // The old sizes differ from the new ones so that the order shows: 1 game and 2 tournaments
    // become 2 and 1. Games first gives "2/2" then "2/1"; tournaments first would give "1/1" then
    // "2/1".
    myGames->games = {MyGameRecord{}};
    myGames->tournaments = {TournamentRecord{}, TournamentRecord{}};
    std::vector<std::string> seen;
    // A second listener beside the fixture's counter, recording both sizes at the moment of each
    // signal.
    myGames->changed.connect([&] { seen.push_back(std::to_string(myGames->games.size()) + "/" + std::to_string(myGames->tournaments.size())); });

    MyGameRecord running;
    running.gameId = 31;
    MyGameRecord paused;
    paused.gameId = 32;
    paused.state = GameStatus::Paused;
    TournamentRecord cup;
    cup.tournamentId = 77;
    setLoggedInPlayer(*myGames, 6, "Ann", 500, true, 12, {running, paused}, {cup}, 3, "k3y");

    EXPECT_EQ(session.playerId, 500u);
    EXPECT_EQ(session.username, "Ann");
    EXPECT_TRUE(session.superUser);
    EXPECT_EQ(session.globalChatRoomId, 12);
    EXPECT_EQ(session.bootCampMapId, 3);
    EXPECT_EQ(session.webSessionKey, "k3y");
    EXPECT_EQ(SessionRecords::instance()->stats.rank, 6);
    EXPECT_EQ(PlayerNames::instance()->getName(500), "Ann");
    ASSERT_NE(PlayerNames::instance()->find(500), nullptr);
    EXPECT_EQ(PlayerNames::instance()->find(500)->rank, 6);
    // The games are replaced first, then the tournaments: changed twice.
    EXPECT_THAT(seen, ElementsAre("2/2", "2/1"));
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(myGames->games.size(), 2u);
    EXPECT_EQ(myGames->games[1].gameId, 32);
    ASSERT_EQ(myGames->tournaments.size(), 1u);
    EXPECT_EQ(myGames->tournaments[0].tournamentId, 77);

    // session is a reference to the singleton, so this assignment resets the shared object itself
    // for later tests.
    session = ClientSession();
    SessionRecords::instance()->stats = {};
    PlayerNames::instance()->clear();
}

} // namespace
