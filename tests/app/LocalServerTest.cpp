/*
 * Checks the life of an offline game: its start from a fetched mission or a map file, its turns,
 * its result and the return to the remote server. The tests drive LocalServer directly for
 * starting and leaving, and send client calls through the conductor, which answers them locally as
 * long as its localGame flag is set. A submit is answered inside the send, but the turn itself
 * needs two further conductor updates. In local.turns, index n - 1 holds turn n: its full state,
 * the player's view, the orders and, once processed, the playback. Leaving a game queues a
 * SendLocalGame request, which arrives after more updates.
 */
#include "LocalServerFixture.h"

#include "app/OfflineCollection.h"
#include "app/screens/GameUi3.h"
#include "support/Persistence.h"
#include "support/TempDir.h"
#include "tessera/rpcs/GetGameDetailsRpc.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"
#include "world/NullOrder.h"
#include "world/Orders.h"
#include "world/Player.h"
#include "world/cards/CardCatalogue.h"

#include <algorithm>
#include <fstream>

using namespace vx;
using namespace vx::test;

namespace {

using Strings = std::vector<std::string>;

// A map with a single computer seat, which most tests need: "ford" has two such seats, "duel" and
// "crossroads" have none.
const std::string outpost = "outpost";

// The orders of a turn in which the player does nothing.
std::string idleOrders()
{
    Orders orders;
    orders.orders.push_back(std::make_shared<NullOrder>());
    return documentOf(orders);
}

// Lines the game log shows.
class KeptLogLines : public GameLogSink {
public:
    void append(const std::string& line, int) override { lines.push_back(line); }
    // Does nothing so that a line, once logged, stays in the list and a later clear cannot hide
    // it.
    void clear() override {}
    Strings lines;
};

// Adds the two client calls the tests repeat and the check of the seating. Both calls expect the
// send to be accepted, which holds in local mode and also when the server refuses the call later.
class LocalServerTest : public LocalServerFixture {
protected:
    // The local answer of the game state, as the client asks for it.
    std::shared_ptr<GetPlayerGameStateRpc> askForState()
    {
        // In local mode the call is filled in before send returns, so the caller may read its
        // members without pumping.
        auto call = std::make_shared<GetPlayerGameStateRpc>(receiver, 0);
        EXPECT_TRUE(conductor->send(call, false));
        return call;
    }
    void submit(const std::string& orders)
    {
        // The orders are for the current turn, taken from turnCount: 1 after the start on a map
        // file, 0 when no game is left.
        EXPECT_TRUE(conductor->send(std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), receiver, 0, local.turnCount, orders), false));
    }
    // The human on team 0 and the map's computer seat on a team of its own.
    static void expectHumanAndComputer(const HexState& state, uint32_t human)
    {
        const Player* player = state.findPlayer(human);
        // An ASSERT in this helper returns from the helper alone; the calling test is marked as
        // failed but runs on.
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->team, 0);
        const Player* computer = state.findPlayer(LocalServer::computerPlayerId);
        ASSERT_NE(computer, nullptr);
        EXPECT_NE(computer->team, 0);
    }
};

} // namespace

TEST_F(LocalServerTest, AMissionStartsOnItsFetchedMapWithOneTurnAndReportsNoTurnsWhenLeftAtOnce)
{
    // Stored before the start, since startMission fetches the map from the test server and has
    // finished the exchange when it returns.
    gameServer.setMap(7101, bundledMap(outpost));
    ASSERT_TRUE(local.startMission(12, 7101, true)) << graphics.trace();
    EXPECT_TRUE(conductor->localGame);
    EXPECT_TRUE(GameContext::instance()->localGame);
    EXPECT_EQ(methodsReceived(), Strings{"GetMap"});
    EXPECT_EQ(local.mode, LocalServer::modeCampaign);
    EXPECT_EQ(local.missionId, 12);
    EXPECT_EQ(local.mapId, 7101);
    ASSERT_EQ(local.turns.size(), 1u);
    EXPECT_EQ(local.turnCount, 1);
    const std::unique_ptr<HexState> state = stateOf(local.turns[0].fullState);
    // A fetched map is identified in the state by its id with no name. A map file is the opposite:
    // id 0 and a name.
    EXPECT_EQ(state->mapId, 7101u);
    EXPECT_EQ(state->map, "");
    expectHumanAndComputer(*state, ann);

    // Turn 1 without a previous state or a playback: the client starts with deck editing.
    const auto answer = askForState();
    EXPECT_EQ(receiver->log.size(), 1u);
    EXPECT_EQ(answer->turnNumber, 1);
    EXPECT_EQ(answer->gameState, local.turns[0].playerView);
    EXPECT_FALSE(answer->gameState.empty());
    EXPECT_TRUE(answer->previousState.empty());
    EXPECT_TRUE(answer->playback.empty());

    // The shared clock moves when told to, so the elapsed time is exact: 95000 ms are reported as
    // 95 seconds.
    clock.advanceMs(95000);
    local.sendGameResult();
    EXPECT_FALSE(conductor->localGame);
    // Two requests in total: the GetMap of the start and the SendLocalGame that these updates
    // carry out.
    ASSERT_TRUE(serverReceived(2));
    const std::vector<LocalGameResult> results = resultsSent();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].mission, 12);
    EXPECT_TRUE(results[0].isCampaign);
    EXPECT_EQ(results[0].elapsed, 95);
    // Turns that were processed are reported, not turns that were opened: turnCount is 1 here and
    // the result says 0.
    EXPECT_EQ(results[0].turns, 0);
    EXPECT_FALSE(results[0].won);
    int32_t kills = -1, lost = -1, gold = -1;
    // The turns are still there after the result was sent, so the same figures can be computed
    // again and compared with what the server read.
    ASSERT_TRUE(local.getLocalPlayerResult(kills, lost, gold));
    EXPECT_EQ(results[0].killed, kills);
    EXPECT_EQ(results[0].lost, lost);
    EXPECT_EQ(results[0].goldEarned, gold);
}

TEST_F(LocalServerTest, TheBootCampPlaysItsFirstTurnAtOnceAndOpensItsBriefing)
{
    WindowManager::instance()->createDeviceObjects();
    std::shared_ptr<GameUi3> root;
    ASSERT_TRUE(GameUi3::load(root)) << graphics.trace();
    // The briefing belongs to the root screen, so the flow state needs a real one before the
    // mission starts. TearDown drops it again.
    GameFlowState::instance()->rootScreen = root;
    gameServer.setMap(7102, bundledMap(outpost));

    // Mission 0 outside a campaign runs in training mode. Turn 1 is processed within the start
    // itself, without a submit or an update, which is why two turns exist on return.
    ASSERT_TRUE(local.startMission(0, 7102, false)) << graphics.trace();
    EXPECT_EQ(local.mode, LocalServer::modeTraining);
    ASSERT_EQ(local.turns.size(), 2u);
    EXPECT_EQ(local.turnCount, 2);

    // Turn 2, with turn 1 played back first.
    const auto answer = askForState();
    EXPECT_EQ(answer->turnNumber, 2);
    EXPECT_EQ(answer->gameState, local.turns[1].playerView);
    EXPECT_EQ(answer->previousState, local.turns[0].playerView);
    // The playback is stored with the turn it shows, not with the one it is served in: the answer
    // for turn 2 combines the view in turns[1] with the view and playback in turns[0].
    EXPECT_EQ(answer->playback, local.turns[0].playback);
    EXPECT_FALSE(answer->previousState.empty());
    EXPECT_FALSE(answer->playback.empty());

    ASSERT_NE(root->briefing, nullptr);
    EXPECT_EQ(root->briefing->pages,
        (Strings{"page1.png", "page2.png", "page3.png", "page4.png", "page5.png", "page6.png"}));
    EXPECT_EQ(root->briefing->pageIndex, 0);
    const auto page = std::dynamic_pointer_cast<WindowTexture>(root->briefing->visual);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->texture, "page1.png");
    EXPECT_EQ(root->briefingState, BriefingState::Open);

    local.sendGameResult();
    // Leaving the game closes the briefing as well, though the player never did.
    EXPECT_EQ(root->briefingState, BriefingState::Hidden);
    ASSERT_TRUE(serverReceived(2));
    const std::vector<LocalGameResult> results = resultsSent();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].mission, 0);
    EXPECT_FALSE(results[0].isCampaign);
    // Two turns were opened and one was processed, so the result counts 1.
    EXPECT_EQ(results[0].turns, 1);
}

TEST_F(LocalServerTest, AGameOnAMapFileSeatsTheHumanOnTeamZeroAgainstTheMapsComputer)
{
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    EXPECT_EQ(local.mode, LocalServer::modeMapFile);
    EXPECT_EQ(local.mapId, 0);
    EXPECT_EQ(local.missionId, 0);
    EXPECT_TRUE(conductor->localGame);
    EXPECT_TRUE(GameContext::instance()->localGame);
    ASSERT_EQ(local.turns.size(), 1u);
    const std::unique_ptr<HexState> state = stateOf(local.turns[0].fullState);
    EXPECT_EQ(state->mapId, 0u);
    EXPECT_EQ(state->map, outpost);
    expectHumanAndComputer(*state, ann);
    // A map file is read locally: the start sends nothing to the server.
    EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(LocalServerTest, ASubmitIsFollowedByTheStartedAndTheCompletedPushWithTheTurnProcessedBetween)
{
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    auto log = std::make_shared<KeptLogLines>();
    GameLogger::instance()->setSink(log);
    const std::string orders = idleOrders();
    submit(orders);
    EXPECT_EQ(receiver->log, Strings{"onSubmitOrders"});
    // The submit stores the orders and arms the pushes; no turn is processed yet. The updates
    // below move this on: the first sends the started push, the second processes the turn, sends
    // the completed push and returns pushState to 0.
    EXPECT_EQ(local.pushState, 1);
    EXPECT_EQ(local.turns[0].orders, orders);
    // Cleared so that the following comparisons hold the pushes alone.
    receiver->log.clear();

    conductor->update(false);
    EXPECT_EQ(receiver->log, Strings{"onTurnProcessingStarted 0"});
    // Still turn 1 after the started push, so the client hears of the processing before its result
    // exists.
    EXPECT_EQ(local.turnCount, 1);
    conductor->update(false);
    EXPECT_EQ(receiver->log, (Strings{"onTurnProcessingStarted 0", "onTurnProcessingCompleted 0 false"}));
    EXPECT_EQ(local.turnCount, 2);
    EXPECT_EQ(local.pushState, 0);
    // A third update must add nothing: the pair of pushes comes once per submit.
    conductor->update(false);
    EXPECT_EQ(receiver->log.size(), 2u);

    // Nothing of the turn reached the game log, which is on again.
    EXPECT_TRUE(GameLogger::instance()->enabled);
    EXPECT_TRUE(log->lines.empty());
    // TearDown does not remove the sink, so the test takes its own one out here.
    GameLogger::instance()->setSink(nullptr);

    ASSERT_EQ(local.turns.size(), 2u);
    EXPECT_FALSE(local.turns[0].playback.empty());
    // The new state records that the human's orders for turn 1 were taken, so they did reach the
    // rules.
    EXPECT_EQ(stateOf(local.turns[1].fullState)->findPlayer(ann)->lastTurnSubmitted, 1);
    const auto answer = askForState();
    EXPECT_EQ(answer->turnNumber, 2);
    EXPECT_EQ(answer->previousState, local.turns[0].playerView);
    EXPECT_EQ(answer->playback, local.turns[0].playback);
}

TEST_F(LocalServerTest, GameDetailsAreAlwaysTheLocalPlayerAndTheComputer)
{
    const std::vector<GamePlayerRecord> expected{{static_cast<int>(ann), "Ann", annRank, 0, 0},
        {static_cast<int>(LocalServer::computerPlayerId), "CPU", 0, 0, 0}};
    // Asked before a game exists: the list then has the logged-in player and one computer under
    // the plain name "CPU".
    EXPECT_EQ(local.getGameDetails(), expected);
    ASSERT_TRUE(local.startMap(outpost));
    auto call = std::make_shared<GetGameDetailsRpc>(receiver, 0);
    ASSERT_TRUE(conductor->send(call, false));
    EXPECT_EQ(receiver->log, Strings{"onGetGameDetails #2 false 1 #0 1"});
    EXPECT_EQ(call->players, expected);

    // A map with two computer seats: a record, numbered, for each, so that both have names.
    ASSERT_TRUE(local.startMap("ford")) << graphics.trace();
    // Computer seats have consecutive ids from computerPlayerId. With two of them the names are
    // numbered, "CPU 1" and "CPU 2"; a single one has no number.
    const int cpu = static_cast<int>(LocalServer::computerPlayerId);
    EXPECT_EQ(local.getGameDetails(), (std::vector<GamePlayerRecord>{expected[0], {cpu, "CPU 1", 0, 0, 0},
                                          {cpu + 1, "CPU 2", 0, 0, 0}}));
}

// A map without a computer seat would be won before its first turn: no game is started on it.
TEST_F(LocalServerTest, AMapWithoutAComputerSeatStartsNoGame)
{
    for (const char* map : {"duel", "crossroads"}) {
        SCOPED_TRACE(map);
        EXPECT_FALSE(local.startMap(map));
        EXPECT_TRUE(local.refusedWithoutComputer);
        EXPECT_TRUE(local.turns.empty());
        EXPECT_FALSE(conductor->localGame);
        EXPECT_FALSE(GameContext::instance()->localGame);
    }
    // The loop leaves refusedWithoutComputer set, so this start shows that the flag is cleared for
    // a failure of another kind and does not linger from the last attempt.
    EXPECT_FALSE(local.startMap("nosuchmap"));
    EXPECT_FALSE(local.refusedWithoutComputer) << "a map that cannot be read is another failure";
    ASSERT_TRUE(local.startMap(outpost));
    EXPECT_FALSE(local.refusedWithoutComputer);
}

TEST_F(LocalServerTest, AFailedStartLeavesLocalModeAndKeepsNoTurnToWriteTo)
{
    // An earlier game leaves local mode on until a start fails.
    ASSERT_TRUE(local.startMap(outpost));
    ASSERT_TRUE(conductor->localGame);

    // No map was stored under 7999, so the server answers GetMap with a fault and the start fails.
    // The game that was running is gone too: a failed start does not fall back to it.
    EXPECT_FALSE(local.startMission(3, 7999, false));
    EXPECT_TRUE(traced("unable to load map id 7999"));
    EXPECT_FALSE(conductor->localGame);
    EXPECT_FALSE(GameContext::instance()->localGame);
    EXPECT_TRUE(local.turns.empty());
    EXPECT_EQ(local.turnCount, 0);
    // Orders nothing can take are refused and nothing is written.
    EXPECT_FALSE(local.submitOrders("orders"));
    EXPECT_TRUE(local.turns.empty());
    EXPECT_EQ(local.pushState, 0);
    int turnNumber = -1;
    std::string view, previous, playback;
    EXPECT_FALSE(local.getPlayerGameState(turnNumber, view, previous, playback));

    // A new game turns local mode on again, so that the failing map file can be seen to turn it
    // off.
    ASSERT_TRUE(local.startMap(outpost));
    EXPECT_FALSE(local.startMap("nosuchmap"));
    EXPECT_TRUE(traced("unable to load map nosuchmap"));
    EXPECT_FALSE(conductor->localGame);
    EXPECT_FALSE(GameContext::instance()->localGame);
    // Calls go to the server again: the submit reaches it (and it refuses it).
    submit("orders");
    // The send was accepted, but the refusal comes from the server and needs updates to arrive,
    // unlike a local answer.
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return receiver->log.size() == 1; }));
    EXPECT_EQ(receiver->log, Strings{"onSubmitOrdersError 44 [no SubmitOrders 0]"});
}

TEST_F(LocalServerTest, ATurnTheRulesRefuseEndsInACompletedPushWithAnError)
{
    ASSERT_TRUE(local.startMap(outpost));
    // Processing starts from the stored full state, so spoiling it makes the turn fail after the
    // submit was accepted. The client therefore learns of it through the completed push, whose
    // last value is true.
    local.turns[0].fullState = "not a state";
    submit(idleOrders());
    conductor->update(false);
    conductor->update(false);
    EXPECT_EQ(receiver->log,
        (Strings{"onSubmitOrders", "onTurnProcessingStarted 0", "onTurnProcessingCompleted 0 true"}));
    // A refused turn adds no record and does not advance the count, and the game stays in local
    // mode until the next update.
    EXPECT_EQ(local.turnCount, 1);
    EXPECT_EQ(local.turns.size(), 1u);
    EXPECT_TRUE(GameLogger::instance()->enabled);
    EXPECT_TRUE(conductor->localGame);

    // The client leaves on the error push; the next update reports the result as leaving does,
    // once, and leaves local mode. The state cannot be read: nothing is counted.
    conductor->update(false);
    EXPECT_FALSE(conductor->localGame);
    EXPECT_TRUE(traced("invalid stream"));
    // A second report is dropped with a trace line; leaving after the error would otherwise send
    // the result twice.
    local.sendGameResult();
    EXPECT_TRUE(traced("offline game result already sent"));
    // One request is expected in all, since a start on a map file sends none. The extra update
    // after it gives a duplicate a chance to show before the results are counted.
    ASSERT_TRUE(serverReceived(1));
    conductor->update(false);
    const std::vector<LocalGameResult> results = resultsSent();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].turns, 0);
    EXPECT_EQ(results[0].killed, 0);
    EXPECT_EQ(results[0].lost, 0);
    EXPECT_EQ(results[0].goldEarned, 0);
}

TEST_F(LocalServerTest, WithoutALoginTheGameIsPlayedAsPlayerOne)
{
    ClientSession::instance()->playerId = 0;
    // SetUp logged Ann in, so both ids are zeroed and the inventory is emptied to get the state of
    // a client without a login.
    ClientSession::instance()->viewedPlayerId = 0;
    SessionRecords::instance()->inventory = {};
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    EXPECT_EQ(ClientSession::instance()->playerId, 1u);
    EXPECT_EQ(ClientSession::instance()->viewedPlayerId, 1u);
    const std::unique_ptr<HexState> state = stateOf(local.turns[0].fullState);
    expectHumanAndComputer(*state, 1);
    // The hand is empty at the start of turn 1; cards are dealt when that turn is processed.
    EXPECT_TRUE(state->findPlayer(1)->cards.empty());
    EXPECT_EQ(local.getGameDetails()[0].playerId, 1);
}

// Nobody logged in: no server knows the player's cards, so the bundled collection stands in. The
// deck page's inventory request and the saved decks answer from it, a player who submits no deck
// gets its deck as his hand, and the cards leave with the game. A logged-in player's inventory
// stays the server's.
TEST_F(LocalServerTest, WithoutALoginTheBundledCollectionGivesTheCardsAndLeavesWithTheGame)
{
    // Loaded here separately from the local server, so that its answers are compared with the
    // bundled data itself.
    OfflineCollection bundled;
    ASSERT_TRUE(OfflineCollection::load(bundled)) << graphics.trace();
    ASSERT_EQ(bundled.deck.size(), 8u) << "a deck for each slot of the deck page";
    std::shared_ptr<CardCatalogue> catalogue;
    ASSERT_TRUE(PersistableFactory::instance()->restore("cards/catalogue", catalogue)) << graphics.trace();
    for (const std::string& code : bundled.deck) {
        EXPECT_TRUE(catalogue->contains(code)) << code;
        // The collection has to own at least one copy of each card its deck uses.
        EXPECT_GE(bundled.cards[code], 1) << code;
    }
    for (const auto& [code, count] : bundled.cards)
        EXPECT_TRUE(catalogue->contains(code)) << code;

    // Logged in: the inventory goes to the server (which refuses it here) and the decks are the
    // session's.
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    EXPECT_FALSE(local.offlinePlayer);
    // Local mode alone does not make the inventory local: with a login the request still goes out,
    // and its refusal has to be pumped in.
    ASSERT_TRUE(conductor->send(std::make_shared<GetPlayerInventoryRpc>(receiver, ann, 0), false));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return receiver->log.size() == 1; }));
    EXPECT_EQ(receiver->log, Strings{"onGetPlayerInventoryError 44 [no GetPlayerInventory 0]"});
    EXPECT_EQ(local.playerDecks(), (std::vector<DeckRecord>{{"Rush", {"airlift", "", "heal"}}}));
    // The result is queued here but reaches the server later, during the second game; the wait for
    // it is further down.
    local.sendGameResult();
    EXPECT_EQ(SessionRecords::instance()->inventory.decks.size(), 1u) << "a logged-in player's decks stay";
    receiver->log.clear();

    // Logging out must come before the start, because the start decides whether the bundled cards
    // stand in.
    ClientSession::instance()->playerId = 0;
    ClientSession::instance()->viewedPlayerId = 0;
    SessionRecords::instance()->inventory = {};
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    EXPECT_TRUE(local.offlinePlayer);
    const InventoryRecord expected = bundled.inventory();
    EXPECT_EQ(SessionRecords::instance()->inventory, expected);
    auto inventory = std::make_shared<GetPlayerInventoryRpc>(receiver, 1, 0);
    ASSERT_TRUE(conductor->send(inventory, false));
    auto decks = std::make_shared<GetPlayerDecksRpc>(receiver, 1);
    ASSERT_TRUE(conductor->send(decks, false));
    // No update ran between the two sends and this line, so both replies can only have come from
    // the local server.
    EXPECT_EQ(receiver->log, (Strings{"onGetPlayerInventory 1 -", "onGetPlayerDecks #1"})) << "answered in the send";
    EXPECT_EQ(inventory->inventory.cards, expected.cards);
    EXPECT_TRUE(inventory->inventory.decks.empty()) << "decks come with the session, as from the server";
    EXPECT_EQ(decks->decks, expected.decks);
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return resultsSent().size() == 1; })) << "the first game's result";
    const Strings methods = methodsReceived();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "GetPlayerInventory"), 1) << "only the logged-in one's";
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "GetPlayerDecks"), 0);

    // Turn 1 without a deck order: the hand is the bundled deck, slot by slot.
    ASSERT_TRUE(local.processTurn(1)) << graphics.trace();
    const std::unique_ptr<HexState> second = stateOf(local.turns[1].fullState);
    const Player* me = second->findPlayer(1);
    ASSERT_NE(me, nullptr);
    ASSERT_EQ(me->cards.size(), bundled.deck.size());
    for (const auto& card : me->cards)
        EXPECT_EQ(card.code, bundled.deck.at(static_cast<size_t>(card.slot))) << card.slot;

    // The next game without a login has them again; leaving takes them away.
    ASSERT_TRUE(local.startMap(outpost)) << graphics.trace();
    EXPECT_TRUE(local.offlinePlayer);
    EXPECT_EQ(SessionRecords::instance()->inventory, expected);
    local.sendGameResult();
    // After the result is sent the inventory equals a default record, so no bundled card or deck
    // stays in the session.
    EXPECT_EQ(SessionRecords::instance()->inventory, InventoryRecord());
    receiver->log.clear();
    ASSERT_TRUE(conductor->send(std::make_shared<GetPlayerDecksRpc>(receiver, 1), false));
    ASSERT_TRUE(pumpUntil(*conductor, [&] { return receiver->log.size() == 1; }));
    // The same request was answered inside the send while the game ran. Now it travels to the
    // server and is refused there.
    EXPECT_EQ(receiver->log, Strings{"onGetPlayerDecksError 44 [no GetPlayerDecks 1]"}) << "local mode is left";
}

TEST_F(LocalServerTest, OnlyTheCommandLineMayNameALooseMapFile)
{
    TempDir elsewhere;
    const std::string loose = elsewhere.file("mymap.bp2");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the start reads it.
    std::ofstream(loose) << bundledMap(outpost);

    ASSERT_TRUE(local.startMap(loose, MapFileSource::CommandLine)) << graphics.trace();
    // The state keeps the full path as its map name, and the turn submitted next is processed on
    // that state.
    EXPECT_EQ(stateOf(local.turns[0].fullState)->map, loose);
    // Turns go on on the same file.
    submit(idleOrders());
    conductor->update(false);
    conductor->update(false);
    EXPECT_EQ(local.turnCount, 2) << graphics.trace();

    // A name from outside is an archive name only.
    for (const std::string& name : {loose, std::string("../maps/outpost"), std::string("maps/outpost")}) {
        // Three forms are tried without the command line source: an absolute path that worked a
        // moment ago, a path leading upwards and one with a folder in front.
        SCOPED_TRACE(name);
        // Drops the map left by the start before, so that it is not still current when the next
        // name is tried.
        setCurrentMap(nullptr);
        EXPECT_FALSE(local.startMap(name));
        EXPECT_FALSE(conductor->localGame);
    }
    // The command line source widens what is accepted: a plain archive name works with it as well.
    EXPECT_TRUE(local.startMap(outpost, MapFileSource::CommandLine));
}
