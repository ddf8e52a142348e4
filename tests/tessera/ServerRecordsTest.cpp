/*
 * Checks the readers that turn parsed XML-RPC values into game records, along with the lookup
 * tables and text builders that go with them. Small helpers assemble a value as text, Value parses
 * it inside a complete response document, and a reader then fills a record from the resulting
 * node. The cases concentrate on incomplete input: which fields survive a missing or mistyped
 * member, and when a reader reports failure. The remaining cases fill records directly and check
 * equality, copying, counting and display text.
 */
#include "tessera/InventoryRecord.h"
#include "tessera/MapRecord.h"
#include "tessera/MissionRecord.h"
#include "tessera/MyGameRecord.h"
#include "tessera/PlayerStatsRecord.h"
#include "tessera/PrizeText.h"
#include "tessera/TournamentRecord.h"
#include "tessera/ValueTables.h"
#include "tessera/XmlRpcParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;

namespace {

// Parses one value written in the wire form and keeps the tree alive for the test.
class Value {
public:
    // The parser is given a whole response document, so a fragment has to be placed where a real
    // reply carries its value. The argument must bring its own <value> element, because none is
    // added here.
    explicit Value(const std::string& value)
        : root_(parseXmlRpc("<?xml version='1.0'?><methodResponse><params><param>" + value +
              "</param></params></methodResponse>"))
    {
    }
    // The path starts below the root element, so methodResponse is not part of it. The result is
    // null when nothing was parsed or the path is absent. The node belongs to root_, so a reader
    // must finish with it while this Value is alive.
    const XmlNode* get() const { return root_ ? root_->find("params.param.value") : nullptr; }

private:
    std::unique_ptr<XmlNode> root_;
};

// Wraps a typed value in its <value> element, once.
std::string v(const std::string& inner) { return inner.rfind("<value>", 0) == 0 ? inner : "<value>" + inner + "</value>"; }

// Accepts a bare typed value or one already wrapped, because v() adds the <value> element only
// where the text does not start with it. The name and value are pasted in unescaped, so markup
// characters in them would change the document.
std::string member(const std::string& name, const std::string& value)
{
    return "<member><name>" + name + "</name>" + v(value) + "</member>";
}

// The bare helpers return the typed element without <value>. member() adds the wrapper, but
// entries of an array have to be passed through v() by the caller.
std::string bareInt(int v) { return "<int>" + std::to_string(v) + "</int>"; }
std::string bareString(const std::string& v) { return "<string>" + v + "</string>"; }
std::string bareBool(bool v) { return v ? "<boolean>1</boolean>" : "<boolean>0</boolean>"; }
std::string t(const std::string& v) { return "<dateTime.iso8601>" + v + "</dateTime.iso8601>"; }
std::string strct(const std::string& members) { return "<struct>" + members + "</struct>"; }
// Joins entries that are already wrapped; an empty string gives an array with no entries, which is
// still an array and not a missing list.
std::string array(const std::string& values) { return "<array><data>" + values + "</data></array>"; }

} // namespace

TEST(ServerRecordsTest, MapRecordReadsUntilTheFirstMissingMember)
{
    // Every field gets a value of its own, so a field lost or swapped between writer and reader
    // shows up in the comparison. The ampersand makes the description depend on escaping when
    // written and unescaping when read.
    const MapRecord full{7, "Twin Rivers", "Two & two", 4, true, 2, 300, 20, "Ann"};
    // What we write, we read.
    std::string written;
    // The written text goes to Value without v(), so the writer has to produce the <value> element
    // itself for the lookup to find anything.
    writeMapRecord(full)->write(written, 0);
    Value complete(written);
    MapRecord read;
    EXPECT_TRUE(readMapRecord(complete.get(), read));
    EXPECT_EQ(read, full);

    // All members are present except the author. The result is false, yet the fields before the
    // gap are already stored, so a caller cannot take false to mean an untouched record.
    Value noAuthor(v(strct(member("mapId", bareInt(7)) + member("name", bareString("Twin")) + member("desc", bareString("d")) +
        member("maxPlayers", bareInt(4)) + member("maxPlayersRequired", bareBool(true)) + member("minTeams", bareInt(2)) +
        member("startingGold", bareInt(300)) + member("victoryPoints", bareInt(20)))));
    MapRecord partial;
    EXPECT_FALSE(readMapRecord(noAuthor.get(), partial));
    EXPECT_EQ(partial.victoryPoints, 20);
    EXPECT_EQ(partial.name, "Twin");

    // A member of the wrong type stops the reading just as a missing one does: mapId 7 is stored,
    // then the integer under name ends it and name keeps its default.
    Value mistyped(v(strct(member("mapId", bareInt(7)) + member("name", bareInt(3)))));
    MapRecord stopped;
    EXPECT_FALSE(readMapRecord(mistyped.get(), stopped));
    EXPECT_EQ(stopped.mapId, 7);
    EXPECT_EQ(stopped.name, "");
    EXPECT_FALSE(readMapRecord(nullptr, stopped));
}

TEST(ServerRecordsTest, MyGameRecordKeepsFieldsItCannotRead)
{
    MyGameRecord game;
    // These two values are set beforehand because the input below offers an unknown state text and
    // an integer map name. Both must come through unchanged while the readable members around them
    // are taken.
    game.state = GameStatus::Paused;
    game.mapName = "kept";
    Value value(v(strct(member("gameId", bareInt(5)) + member("gameName", bareString("Duel")) + member("state", bareString("suspended")) +
        member("mapName", bareInt(9)) + member("created", t("20100105T09:03:07")) + member("isRanked", bareBool(true)))));
    EXPECT_TRUE(readMyGameRecord(value.get(), game));
    EXPECT_EQ(game.gameId, 5);
    EXPECT_EQ(game.gameName, "Duel");
    EXPECT_EQ(game.state, GameStatus::Paused);
    EXPECT_EQ(game.mapName, "kept");
    // The timestamp is read as UTC: midnight on 1 January 2010 is 1262304000, four days add
    // 345600, and 09:03:07 adds 32587, which gives 1262682187.
    EXPECT_EQ(game.created, 1262682187);
    EXPECT_TRUE(game.isRanked);

    // The same record is read into again with a single member present, which shows that a known
    // state text does replace the kept value and that absent members do not make this reader fail.
    Value completed(v(strct(member("state", bareString("completed")))));
    EXPECT_TRUE(readMyGameRecord(completed.get(), game));
    EXPECT_EQ(game.state, GameStatus::Completed);
}

TEST(ServerRecordsTest, TournamentRecordListsAndTheirFailures)
{
    // The integer between the two card codes is passed over, so the list becomes X1 and X2.
    // Contrast the games list below, where a bad entry ends the reading.
    const std::string prize = v(strct(member("packs", bareInt(1)) + member("cards", v(array(v(bareString("X1")) + v(bareInt(3)) + v(bareString("X2"))))) +
        member("points", bareInt(2)) + member("tournamentId", bareInt(4)) + member("tournamentName", bareString("Cup"))));
    // The second player carries an id and nothing else; it stays in the list with default values
    // for the rest.
    const std::string players = v(array(
        v(strct(member("playerId", bareInt(1)) + member("name", bareString("Ann")) + member("checkedIn", bareBool(true)))) +
        v(strct(member("playerId", bareInt(2))))));
    const std::string firstGame = v(strct(member("gameId", bareInt(21)) + member("state", bareString("completed")) +
        member("round", bareInt(1)) + member("players", v(array(v(bareInt(1)) + v(bareInt(2)))))));
    const std::string gameWithoutPlayers = v(strct(member("gameId", bareInt(22)))); // ends the list of games
    // This entry has a readable, empty player list and would be accepted on its own. It is absent
    // from the result because the entry before it ended the list, which is why one game is
    // expected and not two.
    const std::string laterGame = v(strct(member("gameId", bareInt(23)) + member("players", v(array("")))));
    const std::string games = v(array(firstGame + gameWithoutPlayers + laterGame));
    // A tier's prizes member is a mixed array: the label text comes first, then a nested array
    // holding the prize structs.
    const std::string tier = v(strct(member("minPlayers", bareInt(8)) + member("prizes", v(array(v(bareString("Winner")) + v(array(prize)))))));
    const std::string doc = v(strct(member("tournamentId", bareInt(11)) + member("name", bareString("Spring Cup")) +
        member("type", bareString("2v2Random")) + member("state", bareString("running")) + member("start", t("20100105T09:03:07")) +
        member("pointCost", bareInt(100)) + member("players", players) + member("games", games) +
        member("prizes", v(array(tier)))));
    Value value(doc);
    TournamentRecord record;
    ASSERT_TRUE(readTournamentRecord(value.get(), record));
    EXPECT_EQ(record.tournamentId, 11);
    EXPECT_EQ(record.type, TournamentType::Random2v2);
    EXPECT_EQ(record.state, TournamentState::Running);
    EXPECT_EQ(record.start, 1262682187);
    EXPECT_EQ(record.pointCost, 100);
    ASSERT_EQ(record.players.size(), 2u);
    EXPECT_EQ(record.players[0], (TournamentPlayer{1, "Ann", 0, true}));
    EXPECT_EQ(record.players[1], (TournamentPlayer{2, "", 0, false}));
    ASSERT_EQ(record.games.size(), 1u);
    EXPECT_EQ(record.games[0], (TournamentGame{21, GameStatus::Completed, 1, 0, {1, 2}}));
    ASSERT_EQ(record.prizeTiers.size(), 1u);
    EXPECT_EQ(record.prizeTiers[0].minPlayers, 8);
    EXPECT_EQ(record.prizeTiers[0].label, "Winner");
    ASSERT_EQ(record.prizeTiers[0].prizes.size(), 1u);
    EXPECT_EQ(record.prizeTiers[0].prizes[0].cards, (std::vector<std::string>{"X1", "X2"}));
    EXPECT_EQ(record.prizeTiers[0].prizes[0].tournamentName, "Cup");

    // A list member that is present with the wrong type fails the whole record, even though the
    // name is readable. Leaving the lists out altogether is accepted, as the Bare record below
    // shows.
    for (const char* list : {"players", "games", "prizes"}) {
        Value wrong(v(strct(member("name", bareString("n")) + member(list, bareString("not a list")))));
        TournamentRecord failed;
        EXPECT_FALSE(readTournamentRecord(wrong.get(), failed)) << list;
    }
    Value bare(v(strct(member("name", bareString("Bare")) + member("type", bareString("1v1sealed")))));
    TournamentRecord rest;
    EXPECT_TRUE(readTournamentRecord(bare.get(), rest));
    EXPECT_EQ(rest.name, "Bare");
    EXPECT_EQ(rest.type, TournamentType::Ffa) << "match-search texts are not tournament texts";
    EXPECT_FALSE(readTournamentRecord(nullptr, rest));
}

TEST(ServerRecordsTest, TournamentEqualityIgnoresCostsPrizesAndTimer)
{
    TournamentRecord a;
    a.tournamentId = 1;
    a.players = {TournamentPlayer{1, "Ann", 0, false}};
    a.games = {TournamentGame{2, GameStatus::Running, 1, 3, {1, 4}}};
    TournamentRecord other = a;
    // All the fields changed from here to the prize tier are left out of the comparison, so two
    // records that differ in them count as equal. Code that watches for changes through == will
    // not notice these.
    other.pointCost = 50;
    other.packCost = 1;
    other.maxRounds = 9;
    other.minPlayers = 9;
    other.inviteOnly = true;
    other.roundStartTimer = true;
    other.roundStartTime = 99;
    other.prizeCode = "p";
    other.prizeTiers.push_back(PrizeTier{});
    EXPECT_TRUE(a == other);

    // Works on a fresh copy of a for each change, so one difference cannot hide behind an earlier
    // one.
    auto differs = [&a](auto change) {
        TournamentRecord c = a;
        change(c);
        return !(a == c);
    };
    EXPECT_TRUE(differs([](TournamentRecord& c) { c.name = "x"; }));
    EXPECT_TRUE(differs([](TournamentRecord& c) { c.round = 2; }));
    EXPECT_TRUE(differs([](TournamentRecord& c) { c.players[0].checkedIn = true; }));
    // Same players, other order: {1, 4} against {4, 1} counts as a difference, so the comparison
    // depends on position.
    EXPECT_TRUE(differs([](TournamentRecord& c) { c.games[0].players = {4, 1}; }));
    EXPECT_TRUE(differs([](TournamentRecord& c) { c.games.clear(); }));
}

TEST(ServerRecordsTest, PrizeListSkipsNothingButNonArrays)
{
    std::vector<PrizeRecord> prizes;
    Value notList(v(bareString("x")));
    readPrizeList(notList.get(), prizes);
    readPrizeList(nullptr, prizes);
    EXPECT_TRUE(prizes.empty());
    // The second struct has no members and still adds a default record, so the number of prizes
    // matches the number of structs sent.
    Value two(v(array(v(strct(member("cash", bareInt(5)))) + v(strct("")))));
    readPrizeList(two.get(), prizes);
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(prizes[0].cash, 5);
    EXPECT_EQ(prizes[1], PrizeRecord{});
}

TEST(ServerRecordsTest, PlayerStatsMapsAndLists)
{
    PlayerStatsRecord stats;
    stats.name = "kept";
    // Number 1 occurs twice in coops, first with level 2 and then with level 3; the map holds one
    // entry per number and ends with 3. No campaign list is sent, and its map stays empty without
    // failing the read.
    Value value(v(strct(member("playerId", bareInt(3)) + member("rank", bareInt(4)) + member("ffaRating", "<double>1510.5</double>") +
        member("ffaWins", bareInt(6)) + member("medalsMax", bareInt(12)) +
        member("coops", v(array(v(strct(member("number", bareInt(1)) + member("level", bareInt(2)))) +
                             v(strct(member("number", bareInt(1)) + member("level", bareInt(3)))) +
                             v(strct(member("number", bareInt(4)) + member("level", bareInt(1))))))) +
        member("training", v(array(v(strct(member("number", bareInt(2)) + member("level", bareInt(1))))))) +
        member("coopsUnlocked", v(array(v(bareInt(1)) + v(bareInt(4))))))));
    EXPECT_TRUE(readPlayerStats(value.get(), stats));
    EXPECT_EQ(stats.playerId, 3);
    EXPECT_EQ(stats.name, "kept");
    // 1510.5 has an exact binary form, so comparing the float for equality is sound here; a value
    // such as 0.1 would need a tolerance.
    EXPECT_EQ(stats.ffaRating, 1510.5f);
    EXPECT_EQ(stats.ffaWins, 6);
    EXPECT_EQ(stats.medalsMax, 12);
    EXPECT_EQ(stats.coopLevels, (std::map<int, int>{{1, 3}, {4, 1}}));
    EXPECT_EQ(stats.trainingLevels, (std::map<int, int>{{2, 1}}));
    EXPECT_TRUE(stats.campaignLevels.empty());
    EXPECT_EQ(stats.coopsUnlocked, (std::vector<int>{1, 4}));
}

TEST(ServerRecordsTest, InventoryCounts)
{
    InventoryRecord inventory;
    inventory.packs = {{"Starter", 3}};
    // A deck counts as filled once it holds a card code that is not blank. Two blank codes do not
    // count, while one blank beside X1 does, which leaves one filled deck of three.
    inventory.decks = {DeckRecord{"empty", {}}, DeckRecord{"blank codes", {"", ""}}, DeckRecord{"real", {"", "X1"}}};
    EXPECT_EQ(inventory.packCount("Starter"), 3);
    EXPECT_EQ(inventory.packCount("starter"), 0);
    EXPECT_EQ(inventory.countFilledDecks(), 1);
}

TEST(ServerRecordsTest, ValueTables)
{
    // The variables start at a value other than the expected one, so a conversion that returned
    // true without storing its result would be caught.
    MatchResult result = MatchResult::Match;
    EXPECT_TRUE(toMatchResult("timeout", result));
    EXPECT_EQ(result, MatchResult::Timeout);
    EXPECT_TRUE(toMatchResult("fail", result));
    EXPECT_EQ(result, MatchResult::Fail);
    // Matching is case-sensitive, and a failed lookup leaves the output as it was, so callers can
    // preset a default.
    EXPECT_FALSE(toMatchResult("Fail", result));
    EXPECT_EQ(result, MatchResult::Fail);

    MatchGameType gameType = MatchGameType::Coop;
    EXPECT_TRUE(toMatchGameType("random2v2sealed", gameType));
    EXPECT_EQ(gameType, MatchGameType::Random2v2Sealed);
    // Match search and tournaments spell their types differently, and each table rejects the
    // other's texts. The tournament reader above shows the opposite direction with 1v1sealed.
    EXPECT_FALSE(toMatchGameType("2v2Random", gameType));

    TournamentType type = TournamentType::Ffa;
    EXPECT_TRUE(toTournamentType("1v1Constructed", type));
    EXPECT_EQ(type, TournamentType::Constructed1v1);
    GameStatus status = GameStatus::Running;
    EXPECT_TRUE(toGameStatus("error", status));
    EXPECT_EQ(status, GameStatus::Error);
    TournamentState state = TournamentState::Registering;
    EXPECT_TRUE(toTournamentState("cancelled", state));
    EXPECT_EQ(state, TournamentState::Cancelled);
    ChatTarget target = ChatTarget::All;
    EXPECT_TRUE(toChatTarget("player", target));
    EXPECT_EQ(target, ChatTarget::Player);
    ChatDeltaKind kind = ChatDeltaKind::State;
    EXPECT_TRUE(toChatDeltaKind("removePlayer", kind));
    EXPECT_EQ(kind, ChatDeltaKind::RemovePlayer);

    EXPECT_EQ(tournamentStateText(2), "completed");
    // An index past the end and a negative one both give the fallback text, so a raw number from
    // the server can be passed in unchecked.
    EXPECT_EQ(tournamentStateText(7), "unknown");
    EXPECT_EQ(tournamentStateText(-1), "unknown");
    EXPECT_EQ(chatTargetText(1), "team");
    EXPECT_EQ(chatTargetText(3), "all");
    EXPECT_EQ(gameKindText(1), "battlematch");
    EXPECT_EQ(gameKindText(4), "user");
    EXPECT_EQ(gameKindText(5), "");
}

TEST(ServerRecordsTest, PrizeAndCostTexts)
{
    PrizeRecord prize;
    EXPECT_EQ(prizeText(prize, false), "");
    prize.packs = 1;
    prize.points = 2;
    prize.reserveTime = 30;
    EXPECT_EQ(prizeText(prize, false), "1 Pack, 2 Points, 30 seconds of Reserve Time");
    // The flag changes the separator and not the wording: a comma and space for one line, or a
    // carriage return and line feed for one part per line.
    EXPECT_EQ(prizeText(prize, true), "1 Pack\r\n2 Points\r\n30 seconds of Reserve Time");

    PrizeRecord cash;
    cash.cash = 5;
    cash.cards = {"X1"};
    EXPECT_EQ(prizeText(cash, false), "$5 Cash!, X1 Card");

    // Sets all kinds of prize at once to pin their order. Counts of one use the singular, as in 1
    // Pack against 2 Packs, and the tournament entry shows its name, not its id 9.
    PrizeRecord everything;
    everything.cash = 1;
    everything.packs = 2;
    everything.cards = {"A", "B"};
    everything.points = 1;
    everything.proPoints = 3;
    everything.tournamentId = 9;
    everything.tournamentName = "Cup";
    everything.deckSlots = 1;
    everything.reserveTime = 1;
    everything.xp = 1;
    everything.qualification = true;
    everything.custom = "A hat";
    EXPECT_EQ(prizeText(everything, false),
        "$1 Cash!, 2 Packs, A Card, B Card, 1 Point, 3 Pro Points, Entry into Cup, 1 Deck Slot, "
        "1 second of Reserve Time, 1 Experience, Q, A hat");

    // Points come before packs and a zero part is left out, so (100, 2) gives both, (0, 2) gives
    // the packs alone, and two zeros give the word free.
    EXPECT_EQ(costText(100, 0), "100pts");
    EXPECT_EQ(costText(100, 2), "100pts, 2pks");
    EXPECT_EQ(costText(0, 2), "2pks");
    EXPECT_EQ(costText(0, 0), "free");
}

TEST(ServerRecordsTest, ACopiedMissionRecordIsIndependentOfItsSource)
{
    MissionRecord source;
    source.number = 3;
    source.title = "Crossing";
    source.description = "Take the bridge.";
    source.difficulty = "Hard";
    source.prize.cards = {"medic"};
    source.prize.packs = 2;
    source.mapId = 41;
    MissionRecord copy = source;
    MissionRecord assigned;
    assigned = source;
    // Both the copy-constructed and the assigned record get identical changes, so they can be
    // compared with each other afterwards. The card list matters most: were it shared, scout would
    // appear in the source too.
    for (MissionRecord* changed : {&copy, &assigned}) {
        changed->title += " again";
        changed->description.clear();
        changed->prize.cards.push_back("scout");
        changed->prize.packs = 5;
    }
    EXPECT_EQ(source.title, "Crossing");
    EXPECT_EQ(source.description, "Take the bridge.");
    EXPECT_EQ(source.prize.cards, std::vector<std::string>{"medic"});
    EXPECT_EQ(source.prize.packs, 2);
    EXPECT_EQ(copy, assigned);
    EXPECT_NE(copy, source);
}
