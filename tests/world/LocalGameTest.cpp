#include "world/LocalGame.h"
#include "world/PlaybackFixtures.h"

#include "PlaybackFixtures.h"

#include "world/HexMap.h"
#include "world/HexPlayback.h"
#include "world/HexState.h"
#include "world/MapCache.h"
#include "world/NoServerCalls.h"
#include "world/NullOrder.h"
#include "world/OfflineTurnRunner.h"
#include "world/Orders.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackPromotion.h"
#include "world/SurrenderOrder.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/Compression.h"
#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "support/BundledData.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "support/TestMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <sstream>

using vx::HexCoord;
using vx::HexState;
using vx::LocalGame;
using vx::Player;
using vx::TurnServerCalls;

namespace {

// Answers maps from a table and experience with set rank changes, and counts every call.
class FakeCalls : public vx::NoServerCalls {
public:
    // Every asking records whether the game log was on at the time.
    bool getPlayerDecks(uint32_t, std::vector<std::vector<std::string>>& decks) override
    {
        logOnAtDecks.push_back(vx::GameLogger::instance()->enabled);
        if (!answerDecks)
            return false;
        decks = {{"airlift"}};
        return true;
    }
    Status giveAchievement(uint32_t, const std::string&, AwardReply&, Fault&) override
    {
        ++awardCalls;
        return Status::SendFailed;
    }
    Status getMap(int32_t mapId, std::string& data, Fault& fault) override
    {
        ++mapCalls;
        fault = mapFault;
        if (mapStatus == Status::Answered)
            data = maps.count(mapId) ? maps.at(mapId) : std::string();
        return mapStatus;
    }
    Status giveGameXp(int32_t gameId, int32_t winningTeam, RankChanges& changes, Fault& fault) override
    {
        xpCalls.emplace_back(gameId, winningTeam);
        if (xpThrows)
            throw std::runtime_error("xp table gone");
        fault = {3, "no game"};
        if (xpStatus == Status::Answered)
            changes = rankChanges;
        return xpStatus;
    }

    std::map<int32_t, std::string> maps;
    Status mapStatus = Status::Answered;
    Fault mapFault;
    Status xpStatus = Status::Answered;
    bool xpThrows = false;
    RankChanges rankChanges;
    int awardCalls = 0;
    int mapCalls = 0;
    std::vector<std::pair<int32_t, int32_t>> xpCalls;
    std::vector<bool> logOnAtDecks;
    bool answerDecks = false;
};


std::string ordersText(std::vector<std::shared_ptr<vx::Order>> list)
{
    vx::Orders orders;
    orders.orders = std::move(list);
    return vx::test::documentOf(orders);
}

std::string submitted() { return ordersText({std::make_shared<vx::NullOrder>()}); }

// A state read back from a text, plain or compressed.
std::unique_ptr<HexState> stateOf(const std::string& text)
{
    auto state = std::make_unique<HexState>();
    auto reader = vx::test::readerOf(text, true);
    EXPECT_TRUE(reader && state->restoreFromReader(*reader));
    return state;
}

vx::PlaybackEvents eventsOf(const std::string& text)
{
    vx::HexPlayback playback;
    auto reader = vx::test::readerOf(text, true);
    EXPECT_TRUE(reader && playback.restoreFromReader(*reader));
    return {playback.events.begin(), playback.events.end()};
}

std::vector<int32_t> unitIds(const HexState& state)
{
    std::vector<int32_t> ids;
    for (const auto& unit : state.units)
        ids.push_back(unit->id);
    return ids;
}

// The bundled data folder as the data root with the bundled unit table, the offline caller's
// game log switched off, and no current map.
class LocalGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundled.ok());
        dataDir = bundled.dir();
        vx::GameLogger::instance()->enabled = false;
        vx::setCurrentMap(nullptr);
    }
    void TearDown() override { vx::setCurrentMap(nullptr); }

    // The state of a new game before its set-up.
    static std::string newGame(const std::string& mapFile, uint32_t mapId, std::vector<Player> players,
                               uint32_t turnLimit = 100)
    {
        HexState state;
        EXPECT_TRUE(state.setup("game", mapId, mapFile, 400, 20, players));
        state.turnLimit = turnLimit;
        return vx::test::documentOf(state);
    }

    // A record as the offline caller makes it, with a fixed set-up seed and the fake calls.
    LocalGame record()
    {
        LocalGame game;
        game.inactivityEnabled = false;
        game.setSetupSeedSource([] { return 77u; });
        game.setServerCalls(calls);
        return game;
    }

    // Turn 0 of a duel between players 1 and 2; its new state.
    std::string setUpDuel(uint32_t turnLimit = 100)
    {
        LocalGame game = record();
        EXPECT_TRUE(game.processTurn(0, {}, newGame("duel", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}, turnLimit)))
            << trace();
        return game.newStateText;
    }

    std::string bundledMapText(const std::string& name) const
    {
        std::ifstream in(dataDir + "/maps/" + name + ".bp2");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string trace() { return guard.debugOutput().text(); }
    bool traced(const std::string& line) { return trace().find(line) != std::string::npos; }

    vx::test::PlatformGuard guard;
    vx::test::PlaybackServicesGuard services;
    vx::test::BundledData bundled;
    std::shared_ptr<FakeCalls> calls = std::make_shared<FakeCalls>();
    std::string dataDir;
};

} // namespace

TEST_F(LocalGameTest, PlaysABundledMapFromItsSetUp)
{
    LocalGame game = record();
    ASSERT_TRUE(game.processTurn(0, {}, newGame("duel", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}))) << trace();
    EXPECT_TRUE(traced("map duel loaded from local file"));
    EXPECT_EQ(game.turn, 0);
    EXPECT_TRUE(game.newStateText.starts_with("A0\n"));
    EXPECT_TRUE(game.playbackText.starts_with("A0\n"));
    auto setUp = stateOf(game.newStateText);
    EXPECT_EQ(setUp->players.size(), 2u);
    EXPECT_FALSE(setUp->units.empty());

    std::string state = game.newStateText;
    for (int32_t turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        LocalGame next = record();
        ASSERT_TRUE(next.processTurn(turn, {{1, submitted()}, {2, ""}}, state)) << trace();
        EXPECT_TRUE(traced("map file duel is current - load aborted"));
        EXPECT_FALSE(next.gameOver);
        EXPECT_TRUE(next.newStateText.starts_with("A0\n"));
        EXPECT_TRUE(next.playbackText.starts_with("A0\n"));
        auto after = stateOf(next.newStateText);
        EXPECT_EQ(after->findPlayer(1)->lastTurnSubmitted, turn);
        EXPECT_EQ(after->findPlayer(2)->lastTurnSubmitted, 0);

        ASSERT_EQ(next.views.size(), 2u);
        for (const vx::PlayerViewRecord& view : next.views) {
            EXPECT_TRUE(view.viewText.starts_with("C0"));
            EXPECT_TRUE(view.playbackText.starts_with("C0"));
            EXPECT_EQ(view.stats.goldEarned, next.turnStats.at(view.playerId).goldEarned);
            auto seen = stateOf(view.viewText);
            EXPECT_EQ(seen->players.size(), 2u);
            eventsOf(view.playbackText);
        }
        EXPECT_EQ(next.views[0].playerId, after->players[0].id);
        EXPECT_EQ(next.views[1].playerId, after->players[1].id);
        state = next.newStateText;
    }
    EXPECT_EQ(guard.messageBox().shown().size(), 0u);
}

// Empty texts and orders without an order make no entry; a text that does not read fails the
// turn, after every other text was read.
TEST_F(LocalGameTest, OrdersAreReadPerPlayer)
{
    const std::string none = ordersText({});
    LocalGame game = record();
    game.orders = {{1, ""}, {2, none}, {3, submitted()}, {7, "A0\nobject Orders { orders = array { 12 } }"},
                   {9, submitted()}};
    vx::HexTurner::PlayerOrders parsed;
    EXPECT_FALSE(game.parseOrders(parsed));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].first, 3u);
    EXPECT_EQ(parsed[1].first, 9u);
    EXPECT_TRUE(traced("invalid orders of player 7"));

    game.orders.erase(7);
    EXPECT_TRUE(game.parseOrders(parsed));
    EXPECT_EQ(parsed.size(), 2u);

    // Through a turn: the player whose orders hold nothing has not submitted.
    const std::string state = setUpDuel();
    LocalGame turn = record();
    ASSERT_TRUE(turn.processTurn(1, {{1, none}, {2, submitted()}}, state)) << trace();
    auto after = stateOf(turn.newStateText);
    EXPECT_EQ(after->findPlayer(1)->lastTurnSubmitted, 0);
    EXPECT_EQ(after->findPlayer(2)->lastTurnSubmitted, 1);

    // One unreadable text fails the turn and writes nothing, even in a record used before.
    EXPECT_FALSE(turn.processTurn(2, {{1, submitted()}, {2, "garbage"}}, turn.newStateText));
    EXPECT_TRUE(turn.newStateText.empty());
    EXPECT_TRUE(turn.playbackText.empty());
    EXPECT_TRUE(turn.views.empty());
    EXPECT_TRUE(turn.turnStats.empty());
    EXPECT_FALSE(turn.gameOver);
    EXPECT_TRUE(traced("invalid orders of player 2"));
}

// The state before the turn may lie in any of the record's own texts, which the turn replaces or
// clears: the turn plays as on the caller's own text, and keeps no copy of the state.
TEST_F(LocalGameTest, PlaysOnAStateInItsOwnTextsAsOnTheCallers)
{
    const std::string state = setUpDuel();
    const std::map<uint32_t, std::string> orders{{1, submitted()}, {2, submitted()}};
    LocalGame expected = record();
    ASSERT_TRUE(expected.processTurn(1, orders, state)) << trace();
    EXPECT_TRUE(expected.stateText.empty());

    using Place = std::function<const std::string&(LocalGame&)>;
    const std::vector<std::pair<const char*, Place>> places{
        {"state", [&](LocalGame& g) -> const std::string& { return g.stateText = state; }},
        {"new state", [&](LocalGame& g) -> const std::string& { return g.newStateText = state; }},
        {"playback", [&](LocalGame& g) -> const std::string& { return g.playbackText = state; }},
        {"orders", [&](LocalGame& g) -> const std::string& { return g.orders[5] = state; }},
        {"view", [&](LocalGame& g) -> const std::string& { return g.views.emplace_back().viewText = state; }},
        {"view playback",
         [&](LocalGame& g) -> const std::string& { return g.views.emplace_back().playbackText = state; }},
        {"plain view", [&](LocalGame& g) -> const std::string& { return g.plainViews.emplace_back().text = state; }},
    };
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        LocalGame game = record();
        ASSERT_TRUE(game.processTurn(1, orders, place(game))) << trace();
        EXPECT_EQ(game.newStateText, expected.newStateText);
        EXPECT_EQ(game.playbackText, expected.playbackText);
        ASSERT_EQ(game.views.size(), expected.views.size());
        for (size_t i = 0; i < game.views.size(); ++i) {
            EXPECT_EQ(game.views[i].playerId, expected.views[i].playerId);
            EXPECT_EQ(game.views[i].viewText, expected.views[i].viewText);
            EXPECT_EQ(game.views[i].playbackText, expected.views[i].playbackText);
        }
        EXPECT_EQ(game.orders, orders);
        EXPECT_TRUE(game.stateText.empty());
    }
}

// A game that cannot be set up fails inside the turn processing; nothing reaches the caller.
TEST_F(LocalGameTest, AFailedSetUpFailsTheTurn)
{
    LocalGame game = record();
    EXPECT_FALSE(game.processTurn(0, {}, newGame("duel", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(3, 0)})));
    EXPECT_TRUE(traced("process turn failed"));
    EXPECT_TRUE(game.newStateText.empty());
    EXPECT_TRUE(game.views.empty());
}

// Whatever goes wrong inside the turn stays inside: false, a trace line, and no half-made result.
TEST_F(LocalGameTest, AnErrorInsideTheTurnFailsIt)
{
    const std::string state = setUpDuel(1);
    calls->xpThrows = true;
    LocalGame game = record();
    EXPECT_FALSE(game.processTurn(1, {{1, submitted()}, {2, submitted()}}, state));
    EXPECT_EQ(calls->xpCalls.size(), 1u);
    EXPECT_TRUE(traced("Game 0: turn 1 failed: xp table gone"));
    EXPECT_FALSE(game.gameOver);
    EXPECT_TRUE(game.turnStats.empty());
    EXPECT_TRUE(game.newStateText.empty());
    EXPECT_TRUE(game.views.empty());
}

// The last turn: rank changes follow every event of the turn; no awards on the way, not even
// for the first surrender.
TEST_F(LocalGameTest, GameEndBringsExperience)
{
    const std::string state = setUpDuel();
    const std::string surrender = ordersText({std::make_shared<vx::SurrenderOrder>()});
    calls->rankChanges = {{2, 5}, {1, 4}};
    LocalGame game = record();
    game.awardsEnabled = true;
    ASSERT_TRUE(game.processTurn(1, {{1, submitted()}, {2, surrender}}, state)) << trace();
    EXPECT_FALSE(game.awardsEnabled);
    EXPECT_EQ(calls->awardCalls, 0);
    ASSERT_TRUE(game.gameOver);
    EXPECT_EQ(game.outcome.endCause, vx::GameOutcome::EndCause::PlayerCount);
    EXPECT_EQ(game.eliminatedPlayerIds, std::vector<int32_t>{2});
    ASSERT_EQ(calls->xpCalls.size(), 1u);
    EXPECT_EQ(calls->xpCalls[0], std::make_pair(0, game.outcome.winningTeam));

    const vx::PlaybackEvents events = eventsOf(game.playbackText);
    ASSERT_GE(events.size(), 2u);
    for (size_t i = 0; i + 2 < events.size(); ++i)
        EXPECT_LE(events[i]->tick, 100) << events[i]->getClassName();
    for (size_t i = 0; i < 2; ++i) {
        auto promotion = std::dynamic_pointer_cast<vx::PlaybackPromotion>(events[events.size() - 2 + i]);
        ASSERT_NE(promotion, nullptr);
        EXPECT_EQ(promotion->tick, 101);
        EXPECT_EQ(promotion->playerId, calls->rankChanges[i].first);
        EXPECT_EQ(promotion->rank, calls->rankChanges[i].second);
    }
    ASSERT_EQ(game.views.size(), 2u);
    EXPECT_EQ(eventsOf(game.views[0].playbackText).back()->getClassName(), std::string("PlaybackPromotion"));

    // A refused call is traced; the game still ends, here at its turn limit.
    calls->xpStatus = TurnServerCalls::Status::Fault;
    LocalGame refused = record();
    ASSERT_TRUE(refused.processTurn(1, {{1, submitted()}, {2, submitted()}}, setUpDuel(1))) << trace();
    EXPECT_EQ(refused.outcome.endCause, vx::GameOutcome::EndCause::TurnLimit);
    EXPECT_TRUE(refused.gameOver);
    EXPECT_TRUE(traced("error applying xp for game 0"));
    for (const auto& event : eventsOf(refused.playbackText))
        EXPECT_EQ(std::dynamic_pointer_cast<vx::PlaybackPromotion>(event), nullptr);
}

TEST_F(LocalGameTest, FetchedMapsAreCached)
{
    calls->maps[9001] = bundledMapText("duel");
    const std::string state = newGame("", 9001, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
    LocalGame game = record();
    ASSERT_TRUE(game.loadGame(state)) << trace();
    EXPECT_TRUE(traced("map 9001 loaded from server"));
    const std::shared_ptr<vx::HexMap> fetched = vx::currentMap();
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->name, "Duel");
    EXPECT_TRUE(vx::MapCache::instance()->contains(9001));

    vx::setCurrentMap(nullptr);
    ASSERT_TRUE(game.loadGame(state));
    EXPECT_TRUE(traced("map 9001 loaded from cache"));
    EXPECT_EQ(vx::currentMap(), fetched);
    EXPECT_EQ(calls->mapCalls, 1);

    // A whole game on the fetched map.
    ASSERT_TRUE(game.processTurn(0, {}, state)) << trace();
    EXPECT_EQ(calls->mapCalls, 1);
    EXPECT_EQ(game.views.size(), 2u);
}

// A map that cannot be fetched is neither cached nor left half-read; no old map stays current.
TEST_F(LocalGameTest, FailedFetchesAreTraced)
{
    struct Case {
        const char* name;
        TurnServerCalls::Status status;
        std::string data;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"no connection", TurnServerCalls::Status::SendFailed, "", "connection error"},
        {"fault", TurnServerCalls::Status::Fault, "", "error getting map[4]: no such map %s"},
        {"not a document", TurnServerCalls::Status::Answered, "garbage", "invalid map data for map: 9002"},
        {"not a map", TurnServerCalls::Status::Answered, ordersText({}), "failed loading map 9002"},
        {"broken map", TurnServerCalls::Status::Answered, bundledMapText("duel").substr(0, 400),
         "failed loading map 9002"},
    };
    const std::string state = newGame("", 9002, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guard.debugOutput().clear();
        auto old = vx::test::fieldMap(3, 3);
        vx::setCurrentMap(old);
        calls->mapStatus = c.status;
        calls->mapFault = {4, "no such map %s"};
        calls->maps[9002] = c.data;
        LocalGame game = record();
        EXPECT_FALSE(game.loadGame(state));
        EXPECT_TRUE(traced(c.line)) << trace();
        EXPECT_TRUE(traced("failed loading map from tessera"));
        EXPECT_FALSE(vx::MapCache::instance()->contains(9002));
        ASSERT_NE(vx::currentMap(), nullptr);
        EXPECT_NE(vx::currentMap(), old);
        EXPECT_TRUE(vx::currentMap()->hexes.empty());
        EXPECT_TRUE(vx::currentMap()->name.empty());
    }
    // Without any calls installed nothing waits: the call fails at once.
    guard.debugOutput().clear();
    LocalGame alone;
    EXPECT_FALSE(alone.processTurn(0, {}, state));
    EXPECT_TRUE(traced("connection error"));
}

TEST_F(LocalGameTest, MapFilesAreLoadedByName)
{
    LocalGame game = record();
    const std::string duel = newGame("duel", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)});
    ASSERT_TRUE(game.loadGame(duel));
    const std::shared_ptr<vx::HexMap> loaded = vx::currentMap();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->fileName, "duel");
    EXPECT_TRUE(game.loadGame(duel));
    EXPECT_EQ(vx::currentMap(), loaded);
    EXPECT_TRUE(traced("map file duel is current - load aborted"));

    for (const char* name : {"nowhere", "../maps/duel", ""}) {
        SCOPED_TRACE(name);
        guard.debugOutput().clear();
        EXPECT_FALSE(game.loadGame(newGame(name, 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)})));
        EXPECT_TRUE(traced("map not found"));
        EXPECT_TRUE(traced("failing loading map from file"));
        // The empty map left by the failure is not taken for the named map, nor for no name.
        EXPECT_TRUE(vx::currentMap()->hexes.empty());
    }
    EXPECT_FALSE(game.loadGame(newGame("", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)})));

    // A map file that does not read.
    vx::test::TempDir data;
    data.write("maps/broken.bp2", bundledMapText("duel").substr(0, 400));
    vx::ArchiveManager::instance()->setDataRoot(data.path().string());
    EXPECT_FALSE(game.loadGame(newGame("broken", 0, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)})));
    EXPECT_TRUE(traced("failed loading map broken"));
    vx::ArchiveManager::instance()->setDataRoot(dataDir);

    // The named map again after the failures.
    ASSERT_TRUE(game.loadGame(duel));
    EXPECT_EQ(vx::currentMap()->fileName, "duel");
}

TEST_F(LocalGameTest, UnreadableStatesLoadNothing)
{
    LocalGame game = record();
    EXPECT_FALSE(game.loadGame(""));
    EXPECT_TRUE(traced("unable to load map - invalid state"));
    EXPECT_FALSE(game.loadGame("A0\nobject HexState { units = 5; }"));
    EXPECT_TRUE(traced("unable to load game state"));
    EXPECT_FALSE(game.processTurn(1, {}, "A0\nobject Orders { }"));
    EXPECT_EQ(vx::currentMap(), nullptr);
}

// A caller's reader of the state before the turn reads it in place of the document reading: the
// same state gives the same turn, a failed reading fails the turn and leaves no output. The views
// kept as written are the compressed views' texts, their units where they are said to lie.
TEST_F(LocalGameTest, AStateReaderAndPlainViewsServeTheCallerThatWroteTheState)
{
    const std::string state = setUpDuel();
    LocalGame plain = record();
    ASSERT_TRUE(plain.processTurn(1, {}, state)) << trace();

    LocalGame read = record();
    read.keepPlainViews = true;
    int readings = 0;
    read.setStateReader([&](const std::string& text, HexState& out) {
        ++readings;
        return vx::DocumentText::read(text, out);
    });
    ASSERT_TRUE(read.processTurn(1, {}, state)) << trace();
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(read.newStateText, plain.newStateText);
    EXPECT_EQ(read.playbackText, plain.playbackText);
    ASSERT_EQ(read.views.size(), plain.views.size());
    ASSERT_EQ(read.plainViews.size(), read.views.size());
    for (size_t i = 0; i < read.views.size(); ++i) {
        EXPECT_EQ(read.views[i].viewText, plain.views[i].viewText);
        const LocalGame::PlainView& view = read.plainViews[i];
        std::string inflated;
        ASSERT_TRUE(vx::Compression::inflate(std::string_view(read.views[i].viewText).substr(2), inflated,
                                             size_t{1} << 24));
        EXPECT_EQ(view.text, inflated);
        size_t at = view.unitsAt;
        for (const size_t size : view.unitSizes) {
            ASSERT_LE(at + size, view.text.size());
            EXPECT_TRUE(view.text.compare(at, 3, "\n\t\t") == 0) << "a unit's text starts its own line";
            at += size;
        }
        EXPECT_TRUE(view.text.compare(at, 3, "\n\t}") == 0) << "the units end with their list";
    }
    EXPECT_FALSE(read.newStateUnitSizes.empty());

    LocalGame failing = record();
    failing.setStateReader([](const std::string&, HexState&) { return false; });
    EXPECT_FALSE(failing.processTurn(1, {}, state));
    EXPECT_TRUE(traced("unable to load game state"));
    EXPECT_TRUE(failing.newStateText.empty());
    EXPECT_TRUE(failing.views.empty());
}

// Views compressed by default, as they are sent; left plain they are the same texts, and the rest
// of the turn is the same.
TEST_F(LocalGameTest, ViewsLeftPlainAreTheTextsTheCompressedViewsHold)
{
    const std::string state = setUpDuel();
    LocalGame sent = record();
    ASSERT_TRUE(sent.processTurn(1, {}, state)) << trace();
    LocalGame kept = record();
    kept.compressViews = false;
    kept.keepPlainViews = true;
    ASSERT_TRUE(kept.processTurn(1, {}, state)) << trace();

    EXPECT_EQ(kept.newStateText, sent.newStateText);
    EXPECT_EQ(kept.playbackText, sent.playbackText);
    const auto inflated = [](const std::string& text) {
        std::string plain;
        if (text.rfind("C0", 0) == 0)
            EXPECT_TRUE(vx::Compression::inflate(std::string_view(text).substr(2), plain, size_t{1} << 24));
        else
            plain = text;
        return plain;
    };
    ASSERT_EQ(kept.views.size(), 2u);
    ASSERT_EQ(sent.views.size(), kept.views.size());
    ASSERT_EQ(kept.plainViews.size(), kept.views.size());
    for (size_t i = 0; i < kept.views.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept.views[i].playerId, sent.views[i].playerId);
        EXPECT_TRUE(sent.views[i].viewText.rfind("C0", 0) == 0);
        EXPECT_TRUE(kept.views[i].viewText.rfind("A0\n", 0) == 0);
        EXPECT_EQ(kept.views[i].viewText, inflated(sent.views[i].viewText));
        EXPECT_EQ(kept.views[i].viewText, kept.plainViews[i].text);
        EXPECT_TRUE(kept.views[i].playbackText.rfind("A0\n", 0) == 0);
        EXPECT_EQ(kept.views[i].playbackText, inflated(sent.views[i].playbackText));
    }
}

// The views a turn makes from its own events are those made from its texts alone, as read back:
// turns of moves and fights, buffs and gold, between two armies marching on each other.
TEST_F(LocalGameTest, ViewsFromTheTurnsEventsAreTheViewsOfItsTexts)
{
    const auto field = vx::test::fieldMap(16, 8);
    vx::setCurrentMap(field);
    vx::MapCache::instance()->store(9101, field);
    std::string state;
    {
        HexState battle;
        ASSERT_TRUE(battle.setup("battle", 9101, "", 400, 20, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1)}));
        for (int32_t i = 0; i < 12; ++i) {
            const uint32_t owner = i % 2 == 0 ? 1 : 2;
            const HexCoord at(owner == 1 ? 2 + i / 8 : 13 - i / 8, 1 + i / 2 % 6);
            std::shared_ptr<vx::Unit> unit;
            static const char* kinds[] = {"units/infantry", "units/lighttank", "units/artillery"};
            ASSERT_TRUE(vx::PersistableFactory::instance()->restore(kinds[i % 3], unit));
            unit->resetState();
            unit->id = battle.nextId++;
            unit->setOwner(owner);
            ASSERT_TRUE(battle.insertUnit(at, 3, unit));
            battle.extendUnitPath(unit->id, HexCoord(owner == 1 ? 14 : 1, at.y));
        }
        // A mine for each side pays gold every turn.
        for (const uint32_t owner : {1u, 2u}) {
            std::shared_ptr<vx::Unit> mine;
            ASSERT_TRUE(vx::PersistableFactory::instance()->restore("units/goldmine", mine));
            mine->resetState();
            mine->id = battle.nextId++;
            mine->setOwner(owner);
            ASSERT_TRUE(battle.insertUnit(HexCoord(owner == 1 ? 0 : 15, 7), 3, mine));
        }
        state = vx::test::documentOf(battle);
    }
    std::set<std::string> kinds;
    for (int32_t turn = 1; turn <= 6; ++turn) {
        SCOPED_TRACE(turn);
        LocalGame played = record();
        played.compressViews = false;
        ASSERT_TRUE(played.processTurn(turn, {{1, submitted()}, {2, submitted()}}, state)) << trace();
        for (const auto& event : eventsOf(played.playbackText))
            kinds.insert(event->getClassName());
        LocalGame texts = record();
        texts.compressViews = false;
        texts.stateText = state;
        texts.newStateText = played.newStateText;
        texts.playbackText = played.playbackText;
        texts.turnStats = played.turnStats;
        ASSERT_TRUE(texts.generatePlayerViews()) << trace();
        ASSERT_EQ(played.views.size(), 2u);
        ASSERT_EQ(texts.views.size(), played.views.size());
        for (size_t i = 0; i < played.views.size(); ++i) {
            EXPECT_EQ(played.views[i].playerId, texts.views[i].playerId);
            EXPECT_EQ(played.views[i].viewText, texts.views[i].viewText);
            EXPECT_EQ(played.views[i].playbackText, texts.views[i].playbackText);
        }
        state = played.newStateText;
    }
    // Events that hold only numbers and events that hold more (a buff), in one playback.
    for (const char* kind : {"PlaybackMove", "PlaybackShootUnit", "PlaybackGold", "PlaybackBuff"})
        EXPECT_TRUE(kinds.contains(kind)) << kind << " in " << ::testing::PrintToString(kinds);
}

// Each human player sees his own side, the enemy units his side sees, no other player's cards and
// no foreign unit's orders; the playback likewise.
TEST_F(LocalGameTest, PlayerViewsHideWhatThePlayerCannotSee)
{
    vx::setCurrentMap(vx::test::fieldMap(12, 6));
    HexState state;
    ASSERT_TRUE(state.setup("game", 0, "", 400, 20, {vx::test::makePlayer(1, 0), vx::test::makePlayer(2, 1), vx::test::makePlayer(Player::firstCpuId, 1)}));
    const auto unit = [&](int32_t id, uint32_t owner, const HexCoord& at, std::vector<HexCoord> path) {
        auto u = vx::test::makeUnit(id, owner, at);
        u->vision = 3;
        u->terrainSpeeds = {{vx::TerrainType::Open, {2, 1}}};
        u->rebuildTickCosts();
        ASSERT_TRUE(state.insertUnit(at, 0, u));
        if (!path.empty()) {
            ASSERT_TRUE(u->setPath(path, *vx::currentMap()));
        }
    };
    unit(10, 1, {1, 1}, {{1, 2}});
    unit(20, 2, {3, 1}, {{4, 1}, {5, 1}});
    unit(21, 2, {10, 5}, {{9, 5}});
    unit(30, Player::firstCpuId, {10, 1}, {});
    state.findPlayer(1)->addCard("heal", 0);
    state.findPlayer(2)->addCard("artillery", 0);

    vx::HexPlayback playback;
    playback.events = {std::make_shared<vx::PlaybackMove>(5, 21, HexCoord(9, 5), false),
                       std::make_shared<vx::PlaybackMove>(6, 20, HexCoord(4, 1), false)};

    LocalGame game;
    game.stateText = vx::test::documentOf(state);
    game.newStateText = game.stateText;
    game.playbackText = vx::test::documentOf(playback);
    game.turnStats[2].kills = 3;
    ASSERT_TRUE(game.generatePlayerViews()) << trace();
    ASSERT_EQ(game.views.size(), 2u);
    EXPECT_EQ(game.views[0].playerId, 1u);
    EXPECT_EQ(game.views[1].playerId, 2u);
    EXPECT_EQ(game.views[1].stats.kills, 3);

    auto first = stateOf(game.views[0].viewText);
    EXPECT_EQ(unitIds(*first), (std::vector<int32_t>{10, 20}));
    std::shared_ptr<vx::Unit> seen;
    ASSERT_TRUE(first->findUnit(20, seen));
    EXPECT_TRUE(seen->getPath().empty());
    ASSERT_TRUE(first->findUnit(10, seen));
    EXPECT_EQ(seen->getPath().size(), 1u);
    EXPECT_EQ(first->findPlayer(1)->cards.size(), 1u);
    EXPECT_TRUE(first->findPlayer(2)->cards.empty());

    auto second = stateOf(game.views[1].viewText);
    EXPECT_EQ(unitIds(*second), (std::vector<int32_t>{10, 20, 21, 30}));
    ASSERT_TRUE(second->findUnit(20, seen));
    EXPECT_EQ(seen->getPath().size(), 2u);
    ASSERT_TRUE(second->findUnit(10, seen));
    EXPECT_TRUE(seen->getPath().empty());
    EXPECT_TRUE(second->findPlayer(1)->cards.empty());
    EXPECT_EQ(second->findPlayer(2)->cards.size(), 1u);

    const auto moved = [](const vx::PlaybackEvents& events) {
        std::vector<int32_t> ids;
        for (const auto& event : events) {
            if (auto move = std::dynamic_pointer_cast<vx::PlaybackMove>(event))
                ids.push_back(move->unitId);
        }
        return ids;
    };
    EXPECT_EQ(moved(eventsOf(game.views[0].playbackText)), std::vector<int32_t>{20});
    EXPECT_EQ(moved(eventsOf(game.views[1].playbackText)), (std::vector<int32_t>{21, 20}));

    // A playback that does not fit the state it is played on fails the views.
    playback.events = {std::make_shared<vx::PlaybackMove>(5, 99, HexCoord(9, 5), false)};
    game.playbackText = vx::test::documentOf(playback);
    EXPECT_FALSE(game.generatePlayerViews());
}

// The client's offline games and the offline tool run turns alike: the game log off for the turn
// only, however it ends; decks and maps from the caller; never awards or experience, since an
// offline game's result is reported once, when the player leaves it.
TEST_F(LocalGameTest, TheOfflineRunnerKeepsTheLogOffAndAsksOnlyForDecksAndMaps)
{
    calls->answerDecks = true;
    const std::string setUp = setUpDuel();
    for (const bool logOn : {true, false}) {
        SCOPED_TRACE(logOn);
        vx::GameLogger::instance()->enabled = logOn;
        calls->logOnAtDecks.clear();
        // The first turn deals the saved deck to the player who chose none.
        vx::OfflineTurnRunner first(calls);
        ASSERT_TRUE(first.run(1, {{1, submitted()}}, setUp)) << trace();
        EXPECT_EQ(calls->logOnAtDecks, std::vector<bool>{false});
        EXPECT_EQ(vx::GameLogger::instance()->enabled, logOn);
        EXPECT_FALSE(first.game().inactivityEnabled);
        EXPECT_EQ(stateOf(first.game().newStateText)->findPlayer(2)->cards.size(), 1u);

        vx::OfflineTurnRunner refused(calls);
        EXPECT_FALSE(refused.run(1, {}, "not a state"));
        EXPECT_EQ(vx::GameLogger::instance()->enabled, logOn);
    }

    const std::string surrender = ordersText({std::make_shared<vx::SurrenderOrder>()});
    calls->rankChanges = {{1, 4}};
    vx::OfflineTurnRunner end(calls);
    ASSERT_TRUE(end.run(1, {{1, submitted()}, {2, surrender}}, setUpDuel())) << trace();
    EXPECT_TRUE(end.game().gameOver);
    EXPECT_TRUE(calls->xpCalls.empty());
    EXPECT_EQ(calls->awardCalls, 0);
    for (const auto& event : eventsOf(end.game().playbackText))
        EXPECT_EQ(std::dynamic_pointer_cast<vx::PlaybackPromotion>(event), nullptr);
}

// The computer of the outpost map, set up as an offline game sets it up, against a player who never
// gives an order, so that no enemy of the computer's ever comes in sight of its starting hexes:
// over 40 turns, every turn in which it buys nothing leaves it without the gold for the cheapest
// unit of its menu. Its units march out and leave it hexes to buy on.
TEST_F(LocalGameTest, TheComputerOnOutpostKeepsBuyingWhileItHasGold)
{
    std::shared_ptr<vx::HexMap> map;
    ASSERT_TRUE(vx::HexMap::load("outpost", map)) << trace();
    HexState fresh;
    ASSERT_TRUE(fresh.setup(map->name, 0, "outpost", map->startingGold, static_cast<uint32_t>(map->victoryPoints),
                            {vx::test::makePlayer(1, 0)}));
    vx::OfflineTurnRunner setUp(calls);
    setUp.setSetupSeedSource([] { return 77u; });
    ASSERT_TRUE(setUp.run(0, {}, vx::test::documentOf(fresh))) << trace();
    std::string state = setUp.game().newStateText;
    const auto computerIn = [](const HexState& s) {
        const auto found = std::find_if(s.players.begin(), s.players.end(), [](const Player& p) { return p.isCpu(); });
        return found == s.players.end() ? nullptr : &*found;
    };
    for (int32_t turn = 1; turn <= 40; ++turn) {
        SCOPED_TRACE(turn);
        const auto before = stateOf(state);
        const Player* computer = computerIn(*before);
        ASSERT_NE(computer, nullptr);
        std::shared_ptr<vx::Unit> headquarters;
        ASSERT_TRUE(before->findUnit(computer->hqId, headquarters));
        int32_t cheapest = std::numeric_limits<int32_t>::max();
        for (const std::string& name : headquarters->getPurchaseList()) {
            std::shared_ptr<vx::Unit> sample;
            ASSERT_TRUE(vx::PersistableFactory::instance()->restore("units/" + name, sample) && sample) << name;
            cheapest = std::min(cheapest, sample->cost);
        }
        guard.debugOutput().clear();
        vx::OfflineTurnRunner next(calls);
        ASSERT_TRUE(next.run(turn, {{1, ""}}, state)) << trace();
        ASSERT_FALSE(next.game().gameOver);
        state = next.game().newStateText;
        if (traced("cpu player " + std::to_string(computer->id) + " bought"))
            continue;
        const auto after = stateOf(state);
        ASSERT_NE(computerIn(*after), nullptr);
        EXPECT_LT(computerIn(*after)->gold, cheapest) << "it bought nothing with the gold for a unit";
    }
}
