/*
 * Feeds push documents to the push classes and checks what reaches the receiver. The wire helpers
 * and the builders below put together a document, deliver parses it into a fresh push with a fresh
 * CapturingReceiver, and the test then looks at the log line or at the copied values. The large
 * table covers which documents are accepted and which are dropped without a word. The tests after
 * it look at what a log line hides, such as list contents, default values and which bad entries
 * end a list.
 */
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/AddedToChatPush.h"
#include "tessera/rpcs/BattleMatchResultPush.h"
#include "tessera/rpcs/ChatDeltaPush.h"
#include "tessera/rpcs/LaunchLobbyPush.h"
#include "tessera/rpcs/LobbyStatePush.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "tessera/rpcs/MyGameStatusPush.h"
#include "tessera/rpcs/MyTournamentStatusPush.h"
#include "tessera/rpcs/OrdersSubmittedPush.h"
#include "tessera/rpcs/OverclockStartedPush.h"
#include "tessera/rpcs/PlayerInventoryPush.h"
#include "tessera/rpcs/PlayerOnlinePush.h"
#include "tessera/rpcs/PlayerStatsPush.h"
#include "tessera/rpcs/PrizesAwardedPush.h"
#include "tessera/rpcs/ReceiveChatPush.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "tessera/rpcs/ServerMessagePush.h"
#include "tessera/rpcs/SitngoLaunchPush.h"
#include "tessera/rpcs/SitngoStatePush.h"
#include "tessera/rpcs/TournamentStatusPush.h"
#include "tessera/rpcs/TournamentsListPush.h"
#include "tessera/rpcs/TurnProcessingCompletedPush.h"
#include "tessera/rpcs/TurnProcessingStartedPush.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;

namespace {

// Keeps the lists and records of the pushes whose values a line cannot show.
class CapturingReceiver : public LoggingReceiver {
public:
    // Each override calls the base version first, so the log line is still written and deliver can
    // serve both kinds of check. The qualified call is needed: without it the method would call
    // itself.
    void onLobbyState(const MapRecord& m, int a1, int a2, int a3, int a4, bool a5, int a6,
        const std::vector<LobbyPlayerRecord>& s, bool a8) override
    {
        LoggingReceiver::onLobbyState(m, a1, a2, a3, a4, a5, a6, s, a8);
        map = m;
        slots = s;
    }
    void onChatDelta(int roomId, ChatDeltaKind type, const std::vector<ChatMemberEntry>& m) override
    {
        LoggingReceiver::onChatDelta(roomId, type, m);
        members = m;
    }
    // Uses the same members field as onChatDelta, here for the players added, so a receiver that
    // gets both pushes keeps just the later list.
    void onPlayerOnline(bool full, const std::vector<ChatMemberEntry>& a, const std::vector<int>& r) override
    {
        LoggingReceiver::onPlayerOnline(full, a, r);
        members = a;
        removed = r;
    }
    void onPlayerInventory(const InventoryRecord& i) override
    {
        LoggingReceiver::onPlayerInventory(i);
        inventory = i;
    }
    void onTournamentsList(const std::vector<TournamentSummary>& t) override
    {
        LoggingReceiver::onTournamentsList(t);
        rows = t;
    }
    void onPrizesAwarded(const std::string& f, const PrizeRecord& p) override
    {
        LoggingReceiver::onPrizesAwarded(f, p);
        prize = p;
    }

    // These hold default values until their method runs, which looks the same as an empty answer;
    // the log tells whether it ran. They are copies and stay valid once the push is gone.
    MapRecord map;
    std::vector<LobbyPlayerRecord> slots;
    std::vector<ChatMemberEntry> members;
    std::vector<int> removed;
    InventoryRecord inventory;
    std::vector<TournamentSummary> rows;
    PrizeRecord prize;
};

using MakePush = std::function<std::shared_ptr<PushRpc>(std::shared_ptr<TesseraReceiver>)>;

// Hides the concrete push type behind one function type, so that pushes of different classes fit
// in one table. Every use of the function builds a new push, and no value carries over from an
// earlier document.
template <class Push> MakePush make()
{
    return [](std::shared_ptr<TesseraReceiver> r) { return std::make_shared<Push>(std::move(r)); };
}

// Parses the push document as the conductor does and hands it to a fresh push object.
// `read` gets what the push answered.
std::shared_ptr<CapturingReceiver> deliver(
    const MakePush& makePush, const std::string& document, std::string* name = nullptr, bool* read = nullptr)
{
    auto receiver = std::make_shared<CapturingReceiver>();
    // The push shares the receiver, which therefore outlives it and can be returned after the push
    // is destroyed.
    const auto push = makePush(receiver);
    if (name)
        *name = push->name();
    const std::unique_ptr<XmlNode> root = parseXmlRpc(document);
    // EXPECT is used because ASSERT returns without a value and works only in a void function. The
    // check of root in the next statement then keeps a document that failed to parse from being
    // dereferenced.
    EXPECT_TRUE(root);
    const bool answered = root && push->parse(*root);
    if (read)
        *read = answered;
    return receiver;
}

// Builds a complete slot; tests that need a broken one write the struct by hand with members left
// out.
std::string slot(int playerId, const std::string& name, int team, bool ready)
{
    return st({{"playerId", i(playerId)}, {"name", s(name)}, {"team", i(team)}, {"ready", b(ready)}});
}

// leader and slots arrive already encoded, so a test can pass the wrong kind of value, such as
// i(0) in place of the slot list.
std::string lobby(const std::string& leader, const std::string& slots, const std::string& mapDef = "")
{
    std::vector<std::pair<std::string, std::string>> members = {{"victoryPoints", i(50)}, {"secondsPerTurn", i(90)},
        {"overclock", i(2)}, {"turnLimit", i(30)}, {"sealedDeck", b(false)}, {"sealedPackCount", i(0)},
        {"isCoop", b(true)}, {"leader", leader}, {"slots", slots}};
    // Without a map the member is left out altogether rather than sent empty, which is the case in
    // which the receiver gets the map named "none".
    if (!mapDef.empty())
        members.emplace_back("mapDef", mapDef);
    return st(members);
}

// A map that reads in full. A document with only mapId and name does not, as the lobby test shows.
const std::string map =
    st({{"mapId", i(12)}, {"name", s("Ridge")}, {"desc", s("")}, {"maxPlayers", i(2)}, {"maxPlayersRequired", b(false)},
        {"minTeams", i(2)}, {"startingGold", i(100)}, {"victoryPoints", i(50)}, {"author", s("Ann")}});

// decks is not among the fixed members because the push depends on it: without decks it is
// dropped, while decks of the wrong kind, i(1), still let the rest through. Callers add the
// variant they want through extra.
std::string inventory(const std::vector<std::pair<std::string, std::string>>& extra)
{
    std::vector<std::pair<std::string, std::string>> members = {
        {"cards", st({{"T1", i(2)}})}, {"packs", st({{"basic", i(1)}})}, {"points", i(30)}};
    members.insert(members.end(), extra.begin(), extra.end());
    return st(members);
}

// A tournament's status with every member the page needs, less those named, plus those given.
std::string tournament(
    const std::vector<std::string>& without, const std::vector<std::pair<std::string, std::string>>& with = {})
{
    std::vector<std::pair<std::string, std::string>> members = {{"tournamentId", i(3)}, {"name", s("Cup")},
        {"state", s("running")}, {"type", s("ffa")}, {"start", dateTime("20100105T09:03:07")},
        {"players", arr({})}, {"games", arr({})}};
    // Removing by name and then appending is how a member gets replaced: tournament({"type"},
    // {{"type", i(2)}}) yields a single type member, of the wrong kind. Passing it in with alone
    // would put type in the struct twice.
    std::erase_if(members, [&](const auto& member) {
        return std::find(without.begin(), without.end(), member.first) != without.end();
    });
    members.insert(members.end(), with.begin(), with.end());
    return st(members);
}

// A row of the tournament list with only what every row needs.
std::string listed(int id)
{
    // The id also goes into the name, so listed(2) is "Cup 2" and rows can be told apart. Type,
    // players and games are left out, and the list still accepts the row.
    return st({{"tournamentId", i(id)}, {"state", s("registering")}, {"name", s("Cup " + std::to_string(id))},
        {"start", dateTime("20100105T09:03:07")}});
}

} // namespace

// Runs each document twice, with a receiver and without. A push either reports once in full or
// stays silent; no row expects a partial report or a fault.
TEST(PushesTest, EveryPushReadsItsValuesOrIsDropped)
{
    const std::string deck = st({{"name", s("Rush")}, {"cards", arr({s("A")})}});
    // One document with the report it should cause. The push class is given by makePush, and what
    // only labels the row in a failure message.
    struct Case {
        const char* what;
        MakePush makePush;
        // Serves twice: as the method name written into the document and as the name the push
        // object must give for itself.
        std::string name;
        std::string value;
        // Empty means that the push must be dropped: nobody is told, and parse returns false.
        std::vector<std::string> log;
    };
    // Unknown words are not treated alike. A chat target "guild" is still reported, as 0, and so
    // is a tournament of unknown type, but an unknown tournament state, chat delta kind or match
    // type drops the push. A timeout is reported although its game type is junk, since that member
    // is not read then. A value of the wrong kind, such as a tournament type sent as an int, is
    // worse than a missing one: without a type the same push is reported.
    const std::vector<Case> cases = {
        {"started", make<TurnProcessingStartedPush>(), "TurnProcessingStarted", i(900),
            {"onTurnProcessingStarted 900"}},
        {"started without an int", make<TurnProcessingStartedPush>(), "TurnProcessingStarted", s("900"), {}},
        {"completed", make<TurnProcessingCompletedPush>(), "TurnProcessingCompleted",
            st({{"gameId", i(900)}, {"error", b(true)}}), {"onTurnProcessingCompleted 900 true"}},
        {"completed without error", make<TurnProcessingCompletedPush>(), "TurnProcessingCompleted",
            st({{"gameId", i(900)}}), {}},
        {"orders submitted", make<OrdersSubmittedPush>(), "OrdersSubmitted",
            st({{"gameId", i(900)}, {"playerId", i(5)}, {"turn", i(3)}, {"overclockStopped", b(true)},
                {"overclockRemaining", i(20)}}),
            {"onOrdersSubmitted 5 3 true 20"}},
        {"orders submitted without gameId", make<OrdersSubmittedPush>(), "OrdersSubmitted",
            st({{"playerId", i(5)}, {"turn", i(3)}, {"overclockStopped", b(true)}, {"overclockRemaining", i(20)}}), {}},
        {"match", make<BattleMatchResultPush>(), "BattleMatchResult",
            st({{"result", s("match")}, {"gameType", s("ffa4")}, {"gameId", i(77)}}), {"onBattleMatchResult 0 77 3"}},
        {"timeout reads nothing more", make<BattleMatchResultPush>(), "BattleMatchResult",
            st({{"result", s("timeout")}, {"gameType", s("junk")}}), {"onBattleMatchResult 1 0 2"}},
        {"match without gameId", make<BattleMatchResultPush>(), "BattleMatchResult",
            st({{"result", s("match")}, {"gameType", s("coop")}}), {}},
        {"match of an unknown type", make<BattleMatchResultPush>(), "BattleMatchResult",
            st({{"result", s("match")}, {"gameType", s("3v3")}, {"gameId", i(1)}}), {}},
        {"unknown result", make<BattleMatchResultPush>(), "BattleMatchResult", st({{"result", s("Match")}}), {}},
        {"chat line", make<ReceiveChatPush>(), "ReceiveChat",
            st({{"playerId", i(5)}, {"roomId", i(1)}, {"target", s("team")}, {"message", bytes("aGk=")}}),
            {"onReceiveChat 1 5 1 [hi]"}},
        {"chat line of an unknown target", make<ReceiveChatPush>(), "ReceiveChat",
            st({{"playerId", i(5)}, {"roomId", i(1)}, {"target", s("guild")}, {"message", bytes("aGk=")}}),
            {"onReceiveChat 1 5 0 [hi]"}},
        {"chat line as text", make<ReceiveChatPush>(), "ReceiveChat",
            st({{"playerId", i(5)}, {"roomId", i(1)}, {"target", s("all")}, {"message", s("hi")}}), {}},
        {"chat delta", make<ChatDeltaPush>(), "ChatDelta",
            st({{"roomId", i(1)}, {"type", s("addPlayer")},
                {"players",
                    arr({st({{"id", i(5)}, {"name", s("Ann")}}), st({{"id", i(6)}}),
                        st({{"id", i(7)}, {"name", s("Cy")}})})}}),
            {"onChatDelta 1 1 #1"}},
        {"chat delta of an unknown kind", make<ChatDeltaPush>(), "ChatDelta",
            st({{"roomId", i(1)}, {"type", s("kick")}, {"players", arr({})}}), {}},
        {"chat delta without players", make<ChatDeltaPush>(), "ChatDelta", st({{"roomId", i(1)}, {"type", s("state")}}),
            {}},
        {"lobby", make<LobbyStatePush>(), "LobbyState", lobby(i(0), arr({slot(5, "Ann", 0, true)}), map),
            {"onLobbyState - 50 90 2 30 false 0 #1 true"}},
        {"lobby without slots", make<LobbyStatePush>(), "LobbyState", lobby(i(0), i(0)), {}},
        {"lobby launched", make<LaunchLobbyPush>(), "LaunchLobby", i(901), {"onLaunchLobbyPush 901"}},
        {"server message", make<ServerMessagePush>(), "ServerMessage",
            st({{"type", i(2)}, {"message", s("Down at 5 &amp; up at 6")}}),
            {"onServerMessage 2 [Down at 5 & up at 6]"}},
        {"server message without type", make<ServerMessagePush>(), "ServerMessage", st({{"message", s("x")}}), {}},
        {"overclock", make<OverclockStartedPush>(), "OverclockStarted", i(900), {"onOverclockStarted 900"}},
        {"added to chat", make<AddedToChatPush>(), "AddedToChat", i(44), {"onAddedToChat 44"}},
        {"my game", make<MyGameStatusPush>(), "MyGameStatus", st({{"gameId", i(3)}}), {"onMyGameStatus -"}},
        {"my game as an int", make<MyGameStatusPush>(), "MyGameStatus", i(3), {}},
        {"my tournament", make<MyTournamentStatusPush>(), "MyTournamentStatus", tournament({}),
            {"onMyTournamentStatus -"}},
        {"my tournament with its id alone", make<MyTournamentStatusPush>(), "MyTournamentStatus",
            st({{"tournamentId", i(3)}}), {}},
        {"my tournament with an id as text", make<MyTournamentStatusPush>(), "MyTournamentStatus",
            tournament({"tournamentId"}, {{"tournamentId", s("3")}}), {}},
        {"my tournament with bad players", make<MyTournamentStatusPush>(), "MyTournamentStatus",
            tournament({"players"}, {{"players", s("x")}}), {}},
        {"tournament", make<TournamentStatusPush>(), "TournamentStatus", tournament({}), {"onTournamentStatus -"}},
        {"tournament of an unknown type", make<TournamentStatusPush>(), "TournamentStatus",
            tournament({"type"}, {{"type", s("3v3Draft")}}), {"onTournamentStatus -"}},
        {"tournament without a type", make<TournamentStatusPush>(), "TournamentStatus", tournament({"type"}),
            {"onTournamentStatus -"}},
        {"tournament with a type of another kind", make<TournamentStatusPush>(), "TournamentStatus",
            tournament({"type"}, {{"type", i(2)}}), {}},
        {"tournament without players", make<TournamentStatusPush>(), "TournamentStatus", tournament({"players"}), {}},
        {"tournament of an unknown state", make<TournamentStatusPush>(), "TournamentStatus",
            tournament({"state"}, {{"state", s("paused")}}), {}},
        {"tournament with its id alone", make<TournamentStatusPush>(), "TournamentStatus",
            st({{"tournamentId", i(3)}}), {}},
        {"sit-and-go state", make<SitngoStatePush>(), "SitngoState", i(3), {"onSitngoState 3"}},
        {"sit-and-go launch", make<SitngoLaunchPush>(), "SitngoLaunch", i(55), {"onSitngoLaunch 55"}},
        {"stats", make<PlayerStatsPush>(), "PlayerStats", st({{"rank", i(3)}}), {"onPlayerStats -"}},
        {"stats as a text", make<PlayerStatsPush>(), "PlayerStats", s("x"), {}},
        {"inventory", make<PlayerInventoryPush>(), "PlayerInventory", inventory({{"decks", arr({deck})}}),
            {"onPlayerInventory -"}},
        {"inventory with decks no list", make<PlayerInventoryPush>(), "PlayerInventory", inventory({{"decks", i(1)}}),
            {"onPlayerInventory -"}},
        {"inventory without decks", make<PlayerInventoryPush>(), "PlayerInventory", inventory({}), {}},
        {"inventory with a bad deck", make<PlayerInventoryPush>(), "PlayerInventory",
            inventory({{"decks", arr({deck, st({{"name", s("x")}})})}}), {}},
        {"online, full and nothing else", make<PlayerOnlinePush>(), "PlayerOnline", st({{"full", b(true)}}),
            {"onPlayerOnline true #0 #0"}},
        {"online changes", make<PlayerOnlinePush>(), "PlayerOnline",
            st({{"full", b(false)}, {"add", arr({arr({i(5), s("Ann")}), s("odd"), arr({i(6)}), arr({i(7), s("Cy")})})},
                {"remove", arr({i(8), s("x"), i(9)})}}),
            {"onPlayerOnline false #2 #2"}},
        {"online with add no list", make<PlayerOnlinePush>(), "PlayerOnline", st({{"full", b(false)}, {"add", i(5)}}),
            {}},
        {"online with remove no list", make<PlayerOnlinePush>(), "PlayerOnline",
            st({{"full", b(false)}, {"remove", st({})}}), {}},
        {"prize", make<PrizesAwardedPush>(), "PrizesAwarded",
            st({{"awardedFor", s("Campaign 3")}, {"prize", st({{"packs", i(2)}})}}),
            {"onPrizesAwarded [Campaign 3] -"}},
        {"prize missing", make<PrizesAwardedPush>(), "PrizesAwarded", st({{"awardedFor", s("x")}}), {}},
        {"tournaments", make<TournamentsListPush>(), "TournamentsList", arr({listed(1), listed(2)}),
            {"onTournamentsList #2"}},
        {"tournaments with one of an unknown type", make<TournamentsListPush>(), "TournamentsList",
            arr({listed(1), st({{"tournamentId", i(2)}, {"state", s("running")}, {"name", s("Draft")}, {"type", s("3v3Draft")},
                {"start", dateTime("20100105T09:03:07")}})}),
            {"onTournamentsList #2"}},
        {"tournaments with an empty entry", make<TournamentsListPush>(), "TournamentsList", arr({listed(1), st({})}),
            {}},
        {"tournaments as a struct", make<TournamentsListPush>(), "TournamentsList", st({}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name;
        bool read = false;
        // deliver makes a new receiver each time, so the log holds only what this row caused.
        const auto receiver = deliver(c.makePush, push(c.name, c.value), &name, &read);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(receiver->log, c.log);
        // A push answers whether it read what it needs: exactly when it told its receiver.
        EXPECT_EQ(read, !c.log.empty());
        // Without a receiver a push is read alike and nobody is told.
        const std::unique_ptr<XmlNode> root = parseXmlRpc(push(c.name, c.value));
        // The document is parsed again and given to a push with a null receiver, which must return
        // the same answer and must not call through the null pointer.
        EXPECT_EQ(c.makePush(nullptr)->parse(*root), !c.log.empty());
    }
}

// The leader member is a zero-based index into the slots, not a player id: 2 picks the third slot,
// Cy, whose player id is 7.
TEST(PushesTest, LobbyStateMapAndLeader)
{
    const auto slots = arr({slot(5, "Ann", 0, true), slot(6, "Bo", 1, false), slot(7, "Cy", 1, true)});
    auto receiver = deliver(make<LobbyStatePush>(), push("LobbyState", lobby(i(2), slots)));
    EXPECT_EQ(receiver->map.mapId, 0);
    EXPECT_EQ(receiver->map.name, "none");
    // ASSERT stops the test here, because the lines below index the list and would read past its
    // end if it were shorter.
    ASSERT_EQ(receiver->slots.size(), 3u);
    // The last value is the leader flag, which is worked out from the index and is not part of the
    // slot as sent.
    EXPECT_EQ(receiver->slots[0], (LobbyPlayerRecord{5, "Ann", 0, true, false}));
    EXPECT_FALSE(receiver->slots[1].leader);
    EXPECT_TRUE(receiver->slots[2].leader);

    // A map that does not read (no author) is none, not half a map.
    receiver = deliver(
        make<LobbyStatePush>(), push("LobbyState", lobby(i(3), slots, st({{"mapId", i(12)}, {"name", s("Ridge")}}))));
    // A default record with only the name changed, so the comparison also proves that the 12 read
    // from the broken map was not kept.
    MapRecord none;
    none.name = "none";
    EXPECT_EQ(receiver->map, none);
    // Index 3 is one past the last of the three slots, so nobody leads, and the push is reported
    // all the same. Inside the loop s is a slot and hides the wire helper of that name.
    for (const LobbyPlayerRecord& s : receiver->slots)
        EXPECT_FALSE(s.leader);

    // The second slot has only a player id. Reading ends there, so Cy is lost although that slot
    // is complete, and Ann, at index 0, is the leader.
    receiver = deliver(make<LobbyStatePush>(),
        push("LobbyState",
            lobby(i(0), arr({slot(5, "Ann", 0, true), st({{"playerId", i(6)}}), slot(7, "Cy", 1, true)}), map)));
    EXPECT_EQ(receiver->map.name, "Ridge");
    EXPECT_EQ(receiver->slots, (std::vector<LobbyPlayerRecord>{{5, "Ann", 0, true, true}}));
}

// The two pushes treat a bad entry differently. The chat delta stops at the first one, while the
// online list skips it and goes on.
TEST(PushesTest, ListsOfMembersAndPlayers)
{
    auto receiver = deliver(make<ChatDeltaPush>(),
        push("ChatDelta",
            st({{"roomId", i(1)}, {"type", s("state")},
                {"players",
                    arr({st({{"id", i(5)}, {"name", s("Ann")}}), st({{"name", s("Bo")}}),
                        st({{"id", i(7)}, {"name", s("Cy")}})})}})));
    // Bo has no id, so reading ends after Ann and the valid entry for Cy is not reached.
    EXPECT_EQ(receiver->members, (std::vector<ChatMemberEntry>{{5, "Ann"}}));

    receiver = deliver(make<PlayerOnlinePush>(),
        push("PlayerOnline",
            st({{"full", b(false)}, {"add", arr({arr({i(5), s("Ann")}), arr({s("6"), s("Bo")}), arr({i(7), s("Cy")})})},
                {"remove", arr({i(8), i(9)})}})));
    // Here Bo's id is a text instead of an int. Only that pair is skipped, and Cy still arrives.
    EXPECT_EQ(receiver->members, (std::vector<ChatMemberEntry>{{5, "Ann"}, {7, "Cy"}}));
    EXPECT_EQ(receiver->removed, (std::vector<int>{8, 9}));
}

TEST(PushesTest, InventoryWithDecks)
{
    auto receiver = deliver(make<PlayerInventoryPush>(),
        push("PlayerInventory",
            inventory({{"decks",
                arr({st({{"name", s("Rush")}, {"cards", arr({s("A"), s("B")})}}),
                    st({{"name", s("Slow")}, {"cards", arr({})}})})}})));
    // Comparing whole records means that every field not set here must have kept its default. The
    // deck without cards is valid and has to appear, in the order sent.
    InventoryRecord expected;
    expected.points = 30;
    expected.cards = {{"T1", 2}};
    expected.packs = {{"basic", 1}};
    expected.decks = {{"Rush", {"A", "B"}}, {"Slow", {}}};
    EXPECT_EQ(receiver->inventory, expected);
}

// A full row comes first and a sparse one second, so that anything carried over from one row to
// the next would show up in the second.
TEST(PushesTest, TournamentRowsStartFresh)
{
    const std::string first = st({{"tournamentId", i(1)}, {"state", s("running")}, {"type", s("ffa")},
        {"name", s("Open")}, {"start", dateTime("20100105T09:03:07")}, {"round", i(2)}, {"sitngo", b(true)},
        {"teamsPerGame", i(4)}, {"playersPerTeam", i(1)}, {"maxRounds", i(3)}, {"playersEntered", i(16)},
        {"sitngoCount", i(8)}, {"pointCost", i(100)}, {"packCost", i(1)}, {"prizeCode", s("gold")},
        {"prizes", arr({st({{"packs", i(3)}}), st({{"points", i(10)}})})}});
    // The second row has only what every row needs.
    const std::string second = listed(2);
    auto receiver = deliver(make<TournamentsListPush>(), push("TournamentsList", arr({first, second})));
    ASSERT_EQ(receiver->rows.size(), 2u);
    const TournamentSummary& a = receiver->rows[0];
    EXPECT_EQ(a.tournamentId, 1);
    EXPECT_EQ(a.state, TournamentState::Running);
    EXPECT_EQ(a.type, TournamentType::Ffa);
    EXPECT_EQ(a.name, "Open");
    // The time is read as UTC: 09:03:07 is 32587 seconds into the day, and 1262682187 - 32587 =
    // 1262649600, which is exactly 14614 days of 86400 seconds.
    EXPECT_EQ(a.start, 1262682187);
    EXPECT_EQ(a.round, 2);
    EXPECT_TRUE(a.sitngo);
    EXPECT_EQ(a.teamsPerGame, 4);
    EXPECT_EQ(a.playersPerTeam, 1);
    EXPECT_EQ(a.maxRounds, 3);
    EXPECT_EQ(a.playersEntered, 16);
    EXPECT_EQ(a.sitngoCount, 8);
    EXPECT_EQ(a.pointCost, 100);
    EXPECT_EQ(a.packCost, 1);
    EXPECT_EQ(a.prizeCode, "gold");
    ASSERT_EQ(a.prizes.size(), 2u);
    // The first prize has only packs and the second only points, so this value also shows that the
    // entries were kept in their order.
    EXPECT_EQ(a.prizes[1].points, 10);

    // Only the id, the name and the start are set. The row was sent with the state "registering",
    // so the comparison also requires that to be the default state of a summary.
    TournamentSummary fresh;
    fresh.tournamentId = 2;
    fresh.name = "Cup 2";
    fresh.start = 1262682187;
    EXPECT_EQ(receiver->rows[1], fresh);
    // No type was sent, and the Ffa of the first row must not show up here; this is the default.
    EXPECT_EQ(receiver->rows[1].type, TournamentType::Constructed1v1);
}

// Keeps the push object at hand instead of using deliver, because the game id is read and required
// but never passed to the receiver. The flag is false here, where the table row has it true.
TEST(PushesTest, OrdersSubmittedKeepsItsValues)
{
    auto receiver = std::make_shared<LoggingReceiver>();
    OrdersSubmittedPush orders(receiver);
    const auto root = parseXmlRpc(push("OrdersSubmitted",
        st({{"gameId", i(900)}, {"playerId", i(5)}, {"turn", i(3)}, {"overclockStopped", b(false)},
            {"overclockRemaining", i(20)}})));
    EXPECT_TRUE(orders.parse(*root));
    EXPECT_EQ(orders.gameId, 900);
    EXPECT_EQ(orders.playerId, 5);
    EXPECT_EQ(orders.turn, 3);
    EXPECT_FALSE(orders.overclockStopped);
    EXPECT_EQ(orders.overclockRemaining, 20);
}

// The log shows a prize only as a dash and the table sends one with packs alone, so the cards and
// the custom text are checked here.
TEST(PushesTest, APrizeIsReadInFull)
{
    auto receiver = deliver(make<PrizesAwardedPush>(),
        push("PrizesAwarded",
            st({{"awardedFor", s("x")},
                {"prize", st({{"packs", i(2)}, {"cards", arr({s("A")})}, {"custom", s("hat")}})}})));
    EXPECT_EQ(receiver->prize.packs, 2);
    EXPECT_EQ(receiver->prize.cards, std::vector<std::string>{"A"});
    EXPECT_EQ(receiver->prize.custom, "hat");
}
