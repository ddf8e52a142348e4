/*
 * Pins down how the calls turn reply values into records, and how much damage a missing or
 * mistyped value does. Depending on the call, a bad value voids the whole reply, is skipped,
 * becomes zero or an empty text, or ends the list at that point. The helpers build replies that
 * are complete except for what a test changes; the test passes them to parseResponse and then
 * reads the call's public fields and the LoggingReceiver's log. Further tests follow the login
 * password through request, output and trace, and an inventory fault into the error sink.
 */
#include "support/PlatformGuard.h"

#include "tessera/FaultResponse.h"
#include "tessera/ServerErrorSink.h"
#include "tessera/rpcs/CreateLobbyRpc.h"
#include "tessera/rpcs/GetAchievementsRpc.h"
#include "tessera/rpcs/GetCampaignMissionsRpc.h"
#include "tessera/rpcs/GetCoopMissionsRpc.h"
#include "tessera/rpcs/GetGameDetailsRpc.h"
#include "tessera/rpcs/GetMapRpc.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "tessera/rpcs/GetSystemTimeRpc.h"
#include "tessera/rpcs/GiveAchievementRpc.h"
#include "tessera/rpcs/GiveGameXpRpc.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "tessera/rpcs/LoginRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/ReplyDocuments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;

namespace {

// Builds a complete login reply, then applies the differences. A name in dropped is left out even
// if changed names it too. changed can only replace members that exist, since an unknown name
// matches nothing and is ignored; if a name is given twice, the last value wins. loginReply({},
// {"myGames"}), for example, gives the full reply minus that one list.
std::string loginReply(
    const std::vector<std::pair<std::string, std::string>>& changed, const std::vector<std::string>& dropped = {})
{
    std::vector<std::pair<std::string, std::string>> members = {{"playerId", i(5)}, {"superUser", b(true)},
        {"rank", i(3)}, {"username", s("Ann")}, {"globalChatRoomId", i(1)}, {"clientVersion", i(4711)},
        {"myTournaments", arr({})}, {"myGames", arr({})}, {"webSessionKey", s("k")}, {"bootCampMapId", i(9)}};
    std::vector<std::pair<std::string, std::string>> out;
    // Bound by reference, so the assignment below writes into the local list and the replaced
    // value is what gets copied to out. The order of the members is kept.
    for (auto& [name, value] : members) {
        if (std::find(dropped.begin(), dropped.end(), name) != dropped.end())
            continue;
        for (const auto& [changedName, changedValue] : changed)
            if (changedName == name)
                value = changedValue;
        out.emplace_back(name, value);
    }
    return response(st(out));
}

// Takes overclocks as a finished value, not as a list of entries, so that a test can also put
// something there that is no list. The empty byte values count as present: replies built here are
// accepted as long as overclocks is a list.
std::string gameState(const std::string& overclocks)
{
    return response(st({{"turnNumber", i(3)}, {"previousState", bytes("")}, {"playback", bytes("")},
        {"gameState", bytes("")}, {"endOfTurnTime", i(0)}, {"inOverclock", b(true)}, {"overclocks", overclocks}}));
}

// A complete entry. The table test leaves submitted out by writing the struct by hand.
std::string overclock(int playerId, int value, bool submitted)
{
    return st({{"playerId", i(playerId)}, {"overclock", i(value)}, {"submitted", b(submitted)}});
}

// Without goldTurns the mission is incomplete, which is how a test marks the place where reading
// has to stop. mapId follows from the number, so mission 1 has map 41. The optional members are
// appended after mapId, and an empty prize means that the member is absent, not that it is blank.
std::string mission(int number, bool withGoldTurns, const std::string& prize = "")
{
    std::vector<std::pair<std::string, std::string>> members = {{"number", i(number)}, {"title", s("T")},
        {"description", s("D")}, {"difficulty", s("hard")}, {"pointCost", i(10)}, {"packCost", i(1)},
        {"silverTurns", i(12)}, {"mapId", i(40 + number)}};
    if (withGoldTurns)
        members.emplace_back("goldTurns", i(8));
    if (!prize.empty())
        members.emplace_back("prize", prize);
    return st(members);
}

} // namespace

// The replies here are well-formed documents, so it is the missing or mistyped value that has to
// stop them. One such value is enough to void the whole reply.
TEST(CallReplyValuesTest, AReplyLackingARequiredValueIsDroppedUntold)
{
    // Everything a game details reply needs except publishers.
    const std::string gameDetailsWithout = st({{"sealedDeck", b(true)}, {"currentTurn", i(3)},
        {"players", arr({st({{"playerId", i(5)}})})}, {"minTeams", i(2)}});
    // A call and a reply it must refuse. No expected line is needed, since the outcome is the same
    // for all of them.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Rpc>(std::shared_ptr<TesseraReceiver>)> make;
        std::string reply;
    };
    // Types are not converted: the text 42 is no answer to Ping, and an empty text is no
    // substitute for an empty byte value. Lists of decks are all or nothing: the int among the
    // cards of deck B also costs the well-formed deck A. The struct given for the campaign
    // missions is empty, and it is refused because it is no list.
    const Case cases[] = {
        {"Ping with a text", [](auto l) { return std::make_shared<PingRpc>(l); }, response(s("42"))},
        {"JoinChat without a value", [](auto l) { return std::make_shared<JoinChatRpc>(l, 1); },
            "<?xml version='1.0'?>\n<methodResponse><params></params></methodResponse>"},
        {"GetSystemTime with an int", [](auto l) { return std::make_shared<GetSystemTimeRpc>(l); },
            response(st({{"datetime", i(5)}}))},
        {"Login without myGames", [](auto l) { return std::make_shared<LoginRpc>(l, "a", "b", 1, false); },
            loginReply({}, {"myGames"})},
        {"Login with myTournaments no list", [](auto l) { return std::make_shared<LoginRpc>(l, "a", "b", 1, false); },
            loginReply({{"myTournaments", st({})}})},
        {"Login without bootCampMapId", [](auto l) { return std::make_shared<LoginRpc>(l, "a", "b", 1, false); },
            loginReply({}, {"bootCampMapId"})},
        {"GiveAchievement without newRank", [](auto l) { return std::make_shared<GiveAchievementRpc>(l, 1, "x"); },
            response(st({{"awarded", b(true)}, {"promoted", b(false)}}))},
        {"GetAchievements with a list", [](auto l) { return std::make_shared<GetAchievementsRpc>(l, 1); },
            response(arr({i(1)}))},
        {"GetGameDetails without publishers", [](auto l) { return std::make_shared<GetGameDetailsRpc>(l, 1); },
            response(gameDetailsWithout)},
        {"GetPlayerGameState without overclocks", [](auto l) { return std::make_shared<GetPlayerGameStateRpc>(l, 1); },
            response(st({{"turnNumber", i(3)}, {"previousState", bytes("")}, {"playback", bytes("")},
                {"gameState", bytes("")}, {"endOfTurnTime", i(0)}, {"inOverclock", b(true)}}))},
        {"GetPlayerGameState with overclocks no list",
            [](auto l) { return std::make_shared<GetPlayerGameStateRpc>(l, 1); }, gameState(i(0))},
        {"GetPlayerGameState with a text state", [](auto l) { return std::make_shared<GetPlayerGameStateRpc>(l, 1); },
            response(
                st({{"turnNumber", i(3)}, {"previousState", s("")}, {"playback", bytes("")}, {"gameState", bytes("")},
                    {"endOfTurnTime", i(0)}, {"inOverclock", b(true)}, {"overclocks", arr({})}}))},
        {"GetMap without data", [](auto l) { return std::make_shared<GetMapRpc>(l, 1); }, response(st({}))},
        {"CreateLobby without isCoop", [](auto l) { return std::make_shared<CreateLobbyRpc>(l, "L", false); },
            response(st({{"chatRoomId", i(3)}}))},
        {"GetPlayerDecks with one malformed deck", [](auto l) { return std::make_shared<GetPlayerDecksRpc>(l, 1); },
            response(arr({st({{"name", s("A")}, {"cards", arr({s("x")})}}),
                st({{"name", s("B")}, {"cards", arr({s("x"), i(2)})}})}))},
        {"GetPlayerInventory without points", [](auto l) { return std::make_shared<GetPlayerInventoryRpc>(l, 1, 2); },
            response(st({{"cards", st({})}, {"packs", st({})}, {"playerId", i(1)}}))},
        {"GetPlayerInventory without packs", [](auto l) { return std::make_shared<GetPlayerInventoryRpc>(l, 1, 2); },
            response(st({{"cards", st({})}, {"points", i(1)}, {"playerId", i(1)}}))},
        {"GetCampaignMissions with a struct", [](auto l) { return std::make_shared<GetCampaignMissionsRpc>(l); },
            response(st({}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = c.make(receiver);
        // Whatever is printed while refusing a reply is kept out of the test output and not
        // checked.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(call->parseResponse(c.reply));
        testing::internal::GetCapturedStdout();
        // A refused reply is not a fault, so the flag stays as it was when the call was made.
        EXPECT_FALSE(call->failed);
        // The streamed front() is evaluated only if the check fails, and then the log has at least
        // one line, so it is never called on an empty log.
        EXPECT_TRUE(receiver->log.empty()) << receiver->log.front();
    }
}

// In contrast to a missing list, a bad entry inside myGames or myTournaments costs that entry
// alone, and reading goes on behind it.
TEST(CallReplyValuesTest, LoginKeepsTheGoodRecordsOfItsLists)
{
    auto receiver = std::make_shared<LoggingReceiver>();
    auto call = std::make_shared<LoginRpc>(receiver, "ann", "pw", 1, false);
    // The text in the middle is passed over, so the games with ids 1 and 2 end up at positions 0
    // and 1.
    const std::string games = arr({st({{"gameId", i(1)}, {"state", s("paused")}}), s("not a game"),
        st({{"gameId", i(2)}, {"isRanked", b(true)}})});
    // One of three survives: tournament 9 has a text for players, which spoils its record, and the
    // 4 is no record at all.
    const std::string tournaments =
        arr({st({{"tournamentId", i(8)}}), st({{"tournamentId", i(9)}, {"players", s("x")}}), i(4)});
    // clientVersion is left out here, and the login must succeed all the same.
    ASSERT_TRUE(
        call->parseResponse(loginReply({{"myGames", games}, {"myTournaments", tournaments}}, {"clientVersion"})));
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onLogin 5 [Ann] 3 true 1 #2 #1 9 [k]"});
    // ASSERT, because the lines that follow index into the list and would read past its end if it
    // were shorter.
    ASSERT_EQ(call->games.size(), 2u);
    EXPECT_EQ(call->games[0].gameId, 1);
    EXPECT_EQ(call->games[0].state, GameStatus::Paused);
    EXPECT_EQ(call->games[1].gameId, 2);
    EXPECT_TRUE(call->games[1].isRanked);
    ASSERT_EQ(call->tournaments.size(), 1u);
    EXPECT_EQ(call->tournaments[0].tournamentId, 8);
    // The value reported when the reply names no version.
    EXPECT_EQ(call->serverClientVersion, 0);

    // A second reply replaces the lists.
    ASSERT_TRUE(call->parseResponse(loginReply({})));
    // This reply carries two empty lists, so the records of the first login must be gone and not
    // merely added to.
    EXPECT_TRUE(call->games.empty());
    EXPECT_TRUE(call->tournaments.empty());
    EXPECT_EQ(call->serverClientVersion, 4711);
}

// Takes one login through its request and several kinds of reply, then searches all that was
// written on the way.
TEST(CallReplyValuesTest, ThePasswordReachesNoTraceAndNoOutput)
{
    PlatformGuard guard;
    // None of the replies below contains this text, nor does the user name, so a hit can only stem
    // from the call itself.
    const std::string password = "Sw0rdf1sh-XQ";
    // The capture stays open until after the inner block, so anything printed while the call and
    // its receiver are destroyed is searched too.
    testing::internal::CaptureStdout();
    {
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = std::make_shared<LoginRpc>(receiver, "ann", password, 1, false);
        std::string request;
        // Finding the password in the request shows that the call really holds it; otherwise the
        // searches below would pass without proving anything.
        call->writeRequest(request, 1);
        EXPECT_NE(request.find(password), std::string::npos); // it does go out on the wire
        // Four outcomes in turn: a good login, two different faults and a document that breaks off
        // after its first tag. Their results are ignored, because only what gets written matters
        // here.
        call->parseResponse(loginReply({}));
        call->parseResponse(makeFaultResponse(LocalFault::answerLost, LocalFault::answerLostText));
        call->parseResponse(makeFaultResponse(3, "bad password"));
        call->parseResponse("<methodResponse>");
        EXPECT_EQ(call->methodName().find(password), std::string::npos);
        for (const std::string& line : receiver->log)
            EXPECT_EQ(line.find(password), std::string::npos) << line;
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find(password), std::string::npos);
    EXPECT_EQ(guard.debugOutput().text().find(password), std::string::npos);
}

TEST(CallReplyValuesTest, AchievementCountsKeepTheIntMembersInMemberOrder)
{
    auto call = std::make_shared<GetAchievementsRpc>(nullptr, 5);
    // The members arrive as c, a, b, d.e and the expected counts begin with a. The text in b
    // yields no entry at all, where an inventory would count it as 0. The point in d.e is part of
    // the name and not a path into a nested struct.
    ASSERT_TRUE(call->parseResponse(response(st({{"c", i(5)}, {"a", i(3)}, {"b", s("x")}, {"d.e", i(1)}}))));
    EXPECT_EQ(call->counts, (AchievementCounts{{"a", 3}, {"c", 5}, {"d.e", 1}}));
}

TEST(CallReplyValuesTest, EachPlayerEntryStandsAlone)
{
    // An entry lacking a member gets 0 (or an empty name), never the previous entry's value.
    auto xp = std::make_shared<GiveGameXpRpc>(nullptr, 1, 0);
    ASSERT_TRUE(xp->parseResponse(response(
        arr({st({{"playerId", i(5)}, {"newRank", i(7)}}), st({{"playerId", i(6)}}), st({{"newRank", i(2)}})}))));
    // Entry two lacks newRank and must not inherit the 7 before it; entry three lacks playerId and
    // must not inherit the 6. Incomplete entries are kept, so three go in and three come out.
    EXPECT_EQ(xp->changes, (std::vector<RankChangeRecord>{{5, 7}, {6, 0}, {0, 2}}));

    auto details = std::make_shared<GetGameDetailsRpc>(nullptr, 1);
    ASSERT_TRUE(details->parseResponse(response(st({{"sealedDeck", b(false)}, {"currentTurn", i(1)},
        {"players",
            arr({st({{"playerId", i(5)}, {"name", s("Ann")}, {"wins", i(3)}, {"losses", i(1)}, {"rank", i(4)}}),
                st({{"playerId", i(6)}, {"losses", i(2)}})})},
        {"publishers", arr({i(5), s("x"), i(6)})}, {"minTeams", i(2)}}))));
    // The fields are id, name, rank, wins and losses, in an order that differs from the reply:
    // Ann's wins 3, losses 1 and rank 4 become 4, 3, 1. The second player has losses alone, and
    // the rest stays empty or 0.
    EXPECT_EQ(details->players, (std::vector<GamePlayerRecord>{{5, "Ann", 4, 3, 1}, {6, "", 0, 0, 2}}));
    // The text between the two ids is skipped and leaves no gap.
    EXPECT_EQ(details->publishers, (std::vector<int>{5, 6}));
    EXPECT_EQ(details->minTeams, 2);
}

// An incomplete entry ends the table but not the reply: what was read before it is kept and the
// listener is still told.
TEST(CallReplyValuesTest, OverclockTableEndsAtTheFirstIncompleteEntry)
{
    struct Case {
        std::string overclocks;
        std::map<int, PlayerOverclock> expected;
    };
    // Each expected entry reads submitted, then value. In the first case player 6 lacks submitted,
    // so reading stops there and player 7 is lost although that entry is complete.
    const Case cases[] = {
        {arr({overclock(5, 30, true), st({{"playerId", i(6)}, {"overclock", i(10)}}), overclock(7, 1, false)}),
            {{5, {true, 30}}}},
        {arr({}), {}},
        // A later entry for the same player replaces the earlier one.
        {arr({overclock(5, 30, true), overclock(6, 0, false), overclock(5, 12, false)}),
            {{5, {false, 12}}, {6, {false, 0}}}},
    };
    // Receiver and call are shared by all cases, so the empty second case also proves that the
    // table left by the first one is discarded.
    auto receiver = std::make_shared<LoggingReceiver>();
    auto call = std::make_shared<GetPlayerGameStateRpc>(receiver, 9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overclocks);
        receiver->log.clear();
        ASSERT_TRUE(call->parseResponse(gameState(c.overclocks)));
        EXPECT_EQ(call->overclocks, c.expected);
        // One notification per reply, even when the table came out empty or was cut short.
        EXPECT_EQ(receiver->log.size(), 1u);
    }
}

// The code tables are lenient about their content, but they have to be there: a reply without
// packs is refused as a whole, while a cards value of the wrong type passes.
TEST(CallReplyValuesTest, InventoryCodeTables)
{
    struct Case {
        const char* what;
        std::string cards;
        std::map<std::string, int> expected;
    };
    // The code T1 stays in the table with a count of 0, so an unreadable count does not make the
    // card disappear.
    const Case cases[] = {
        {"a text count is 0", st({{"T1", s("x")}, {"T2", i(4)}}), {{"T1", 0}, {"T2", 4}}},
        {"not a struct: an empty table, still reported", i(3), {}},
        {"codes are data, points and all", st({{"a.b", i(1)}}), {{"a.b", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = std::make_shared<GetPlayerInventoryRpc>(receiver, 7, 9);
        ASSERT_TRUE(call->parseResponse(response(
            st({{"cards", c.cards}, {"packs", st({{"basic", i(2)}})}, {"points", i(150)}, {"playerId", i(7)}}))));
        EXPECT_EQ(call->inventory.cards, c.expected);
        // Checked in each case, to show that odd cards do not disturb the members read beside
        // them.
        EXPECT_EQ(call->inventory.packs, (std::map<std::string, int>{{"basic", 2}}));
        EXPECT_EQ(call->inventory.points, 150);
        // The reply says nothing about decks, so the record's list stays empty.
        EXPECT_TRUE(call->inventory.decks.empty());
        EXPECT_EQ(receiver->log, std::vector<std::string>{"onGetPlayerInventory 7 -"});
    }
}

namespace {

// Stands in for the real error reporter and keeps what it is given. The line number is ignored, so
// moving code within the reporting source file does not break the test.
class RecordingErrorSink : public ServerErrorSink {
public:
    void logServerError(const std::string& sourceFile, int, const std::string& text) override
    {
        reports.push_back(sourceFile + ": " + text);
    }
    std::vector<std::string> reports;
};

} // namespace

// A fault of this call goes two ways, to the listener's error method and to the installed sink.
// Other parts of the test take away first the listener and then the sink.
TEST(CallReplyValuesTest, AnInventoryFaultIsAlsoReportedToTheServerLog)
{
    PlatformGuard guard;
    auto sink = std::make_shared<RecordingErrorSink>();
    // The sink is installed globally, not handed to the call. The test keeps its own pointer in
    // order to read the reports.
    ServerErrorSink::install(sink);
    auto receiver = std::make_shared<LoggingReceiver>();
    // The call is a temporary that lives until the end of the statement, which is long enough
    // because parseResponse tells both parties before it returns.
    std::make_shared<GetPlayerInventoryRpc>(receiver, 7, 9)->parseResponse(makeFaultResponse(12, "no such game"));
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onGetPlayerInventoryError 12 [no such game]"});
    EXPECT_EQ(sink->reports,
        std::vector<std::string>{
            "src/tessera/rpcs/GetPlayerInventoryRpc.cpp: GetPlayerInventoryRpc error: no such game"});

    // Without a listener nobody hears of it.
    std::make_shared<GetPlayerInventoryRpc>(nullptr, 7, 9)->parseResponse(makeFaultResponse(12, "no such game"));
    // Still the one report from before: without a listener the fault is not passed to the sink
    // either.
    EXPECT_EQ(sink->reports.size(), 1u);

    // Without a reporter the report still reaches the trace.
    ServerErrorSink::install(nullptr);
    std::make_shared<GetPlayerInventoryRpc>(receiver, 7, 9)->parseResponse(makeFaultResponse(12, "gone"));
    // The search text stops before the line number, which may change freely.
    EXPECT_NE(guard.debugOutput().text().find("logging error: file src/tessera/rpcs/GetPlayerInventoryRpc.cpp line "),
        std::string::npos);
    EXPECT_NE(guard.debugOutput().text().find("GetPlayerInventoryRpc error: gone"), std::string::npos);
}

TEST(CallReplyValuesTest, MissionListsEndAtTheFirstIncompleteMission)
{
    auto receiver = std::make_shared<LoggingReceiver>();
    auto call = std::make_shared<GetCampaignMissionsRpc>(receiver);
    // Mission 2 lacks goldTurns and ends the list. Mission 3 is complete but comes after it, so a
    // single mission remains and the listener hears #1.
    ASSERT_TRUE(call->parseResponse(response(arr({mission(1, true), mission(2, false), mission(3, true)}))));
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onGetCampaignMissions #1"});
    ASSERT_EQ(call->missions.size(), 1u);
    // The fields not set below, the prize among them, keep their defaults, so comparing whole
    // records also checks that nothing else was filled in.
    MissionRecord first;
    first.number = 1;
    first.title = "T";
    first.description = "D";
    first.difficulty = "hard";
    first.pointCost = 10;
    first.packCost = 1;
    first.silverTurns = 12;
    first.goldTurns = 8;
    first.mapId = 41;
    EXPECT_EQ(call->missions[0], first); // no prize: an empty one

    // A second reply to the same call: mission 4 replaces mission 1, which is why the size is 1
    // again and not 2.
    ASSERT_TRUE(call->parseResponse(response(arr({mission(4, true, st({{"packs", i(2)}, {"xp", i(50)}}))}))));
    ASSERT_EQ(call->missions.size(), 1u);
    EXPECT_EQ(call->missions[0].prize.packs, 2);
    EXPECT_EQ(call->missions[0].prize.xp, 50);

    // A coop fault goes to the coop pair.
    receiver->log.clear();
    std::make_shared<GetCoopMissionsRpc>(receiver)->parseResponse(makeFaultResponse(4, "x"));
    EXPECT_EQ(receiver->log, std::vector<std::string>{"onGetCoopMissionsError 4 [x]"});
}

TEST(CallReplyValuesTest, OpenedPackCardsKeepTheirPlaces)
{
    auto call = std::make_shared<OpenPackRpc>(nullptr, "basic");
    // The int becomes an empty name instead of being skipped, so B&C keeps its third place. The
    // text is given in escaped form, and the call must deliver it unescaped.
    ASSERT_TRUE(call->parseResponse(response(arr({s("A"), i(1), s("B&amp;C")}))));
    EXPECT_EQ(call->cards, (std::vector<std::string>{"A", "", "B&C"}));
}

TEST(CallReplyValuesTest, DecksAndEmptyDeckLists)
{
    auto receiver = std::make_shared<LoggingReceiver>();
    auto call = std::make_shared<GetPlayerDecksRpc>(receiver, 7);
    // An empty card name and a deck without cards are both valid. A card that is no text is not,
    // and would void the reply.
    ASSERT_TRUE(call->parseResponse(response(arr({st({{"name", s("Rush")}, {"cards", arr({s("A"), s(""), s("B")})}}),
        st({{"name", s("Empty")}, {"cards", arr({})}})}))));
    EXPECT_EQ(call->decks, (std::vector<DeckRecord>{{"Rush", {"A", "", "B"}}, {"Empty", {}}}));
    // No decks at all is a proper answer: it is accepted, it clears the earlier decks and it is
    // reported as #0.
    ASSERT_TRUE(call->parseResponse(response(arr({}))));
    EXPECT_TRUE(call->decks.empty());
    // The log was not cleared in between, so it holds one line per reply in the order they came.
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"onGetPlayerDecks #2", "onGetPlayerDecks #0"}));
}
