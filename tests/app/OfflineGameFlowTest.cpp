#include "GameAppFixture.h"
#include "LocalServerReset.h"
#include "support/MissionDialogs.h"
#include "support/TraceLines.h"

#include "app/game/SubmitTurn.h"
#include "app/game/BuyAndPlace.h"
#include "app/LocalServer.h"
#include "app/ServerTurnCalls.h"
#include "app/SessionRecords.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "world/HexCoord.h"
#include "game/ClientPlayback.h"
#include "brask/io/DocumentText.h"
#include "world/BuyUnitOrder.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/OfflineTurnRunner.h"
#include "world/Player.h"
#include "world/SetDeckOrder.h"
#include "world/Unit.h"
#include "world/cards/HealCard.h"

#include <map>

using namespace vx;
using namespace vx::test;

namespace {

// A whole offline game on the bundled "outpost" map played through the client: the application,
// its state machine and the game-state flow, with the local server standing in for the game
// server. The game is cut to a few turns so that it ends.
class OfflineGameFlowTest : public GameAppTest {
protected:
    static constexpr uint32_t turnLimit = 4;

    void SetUp() override
    {
        GameAppTest::SetUp();
        ASSERT_TRUE(ClientPlayback::loadData(windows.data));
        // The application loads its own unit table.
        PersistableFactory::instance()->clearDefinedFactories();
    }
    void TearDown() override
    {
        resetLocalServer();
        SessionRecords::instance()->inventory = {};
        setCurrentMap(nullptr);
        GameAppTest::TearDown();
    }

    // The application up with the local server on its connection; connected only with a server.
    void startOffline(bool connected)
    {
        if (connected) {
            startApp();
        } else {
            app = std::make_shared<GameApp>(conductor);
            ASSERT_TRUE(app->initialize()) << trace();
            InputHandlerStack::instance()->processPending();
            app->registerPushes();
            app->setClientState(ClientState::Menu);
        }
        local().attach(conductor);
        local().setupSeedSource = [] { return 23u; };
    }
    static LocalServer& local() { return *LocalServer::instance(); }
    static uint32_t player() { return ClientSession::instance()->playerId; }

    // The game cut short: the state of its first turn ends the game after turnLimit turns.
    void cutShort()
    {
        HexState state;
        ASSERT_TRUE(DocumentText::read(local().turns[0].fullState, state));
        state.turnLimit = turnLimit;
        local().turns[0].fullState = DocumentText::write(state);
    }

    // Frames until the client edits a turn or the game is over; the turn shown is recorded.
    void playUntilEditingOrOver()
    {
        ASSERT_TRUE(frames(
            [&] {
                closeShownMissionDialogs();
                const ClientState now = state();
                return now == ClientState::EditTurn || now == ClientState::EditDeck || now == ClientState::GameOver;
            },
            0.1f))
            << trace();
        shown[GameContext::instance()->turnNumber] = GameFlowState::instance()->gameStateText;
    }
    // Submits the turn through the flow and waits for the next one.
    void submitAndWait()
    {
        const int32_t turn = GameContext::instance()->turnNumber;
        ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting) << trace();
        EXPECT_EQ(local().pushState, 1);
        ASSERT_TRUE(frames([&] { return GameContext::instance()->turnNumber > turn || state() == ClientState::GameOver; },
            0.1f))
            << trace();
        playUntilEditingOrOver();
    }

    // The same game again through the shared runner alone, from the same first state and orders,
    // asking the same connection (a player without a deck order gets his saved deck): each turn's
    // view of the player equals the one the client showed.
    void expectTheRunnersViews()
    {
        std::string state = local().turns[0].fullState;
        for (int32_t turn = 1; turn < local().turnCount; ++turn) {
            SCOPED_TRACE(turn);
            OfflineTurnRunner runner(std::make_shared<ServerTurnCalls>(conductor));
            ASSERT_TRUE(runner.run(turn, {{player(), local().turns[static_cast<size_t>(turn - 1)].orders}}, state))
                << trace();
            const LocalGame& game = runner.game();
            const auto view = std::find_if(game.views.begin(), game.views.end(),
                [&](const PlayerViewRecord& v) { return v.playerId == player(); });
            ASSERT_NE(view, game.views.end());
            ASSERT_TRUE(shown.contains(turn + 1));
            EXPECT_EQ(view->viewText, shown[turn + 1]);
            state = game.newStateText;
        }
    }

    // The player's unit of the kind in the edit state.
    static std::shared_ptr<Unit> ownUnit(const std::string& kind)
    {
        for (const auto& unit : GameContext::instance()->editState->units)
            if (unit->playerId == player() && unit->getDefinedName() == "units/" + kind)
                return unit;
        return nullptr;
    }

    std::map<int32_t, std::string> shown; // turn -> the view the client loaded
};

} // namespace

TEST_F(OfflineGameFlowTest, ALoggedInPlayerPlaysTheOutpostToItsEndAndTheResultGoesToTheServer)
{
    startOffline(true);
    SessionRecords::instance()->inventory.decks = {{"Medics", {"triage", "fieldMedic", "warChest"}}};
    ASSERT_TRUE(local().startMap("outpost")) << trace();
    cutShort();

    // Turn 1: the deck is chosen, as the deck page does.
    playUntilEditingOrOver();
    ASSERT_EQ(state(), ClientState::EditDeck) << trace();
    EXPECT_EQ(GameContext::instance()->turnNumber, 1);
    EXPECT_TRUE(GameContext::instance()->localGame);
    auto deck = std::make_shared<SetDeckOrder>();
    deck->deck = SessionRecords::instance()->inventory.decks[0].cards;
    GameFlowState::instance()->pendingOrders.push_back(deck);
    submitAndWait();

    // Turn 2, after the playback of turn 1: a unit bought and placed, and a card played.
    ASSERT_EQ(state(), ClientState::EditTurn) << trace();
    EXPECT_EQ(GameContext::instance()->turnNumber, 2);
    Player& me = *GameContext::instance()->editState->findPlayer(player());
    ASSERT_EQ(me.cards.size(), 3u);
    ASSERT_EQ(BuyAndPlace(me.hqId, "units/infantry").run(), ActOutcome::done) << trace();
    InputHandlerStack::instance()->processPending();
    auto placing = std::dynamic_pointer_cast<PlaceUnitHandler>(InputHandlerStack::instance()->handlers().back());
    ASSERT_NE(placing, nullptr);
    // Placed as a click on the first free hex of the region places it (the pick is the only step
    // left out).
    HexState& edit = *GameContext::instance()->editState;
    bool placed = false;
    for (const HexCoord& hex : placing->allowed.hexes) {
        if ((placed = edit.insertUnit(hex, 3, placing->unit))) {
            GameFlowState::instance()->pendingOrders.push_back(std::make_shared<BuyUnitOrder>(
                placing->sellerId, placing->unit->id, "units/" + placing->unit->name, hex));
            placing->placed = true;
            break;
        }
    }
    ASSERT_TRUE(placed) << trace();
    InputHandlerStack::instance()->popToLabel("base");
    InputHandlerStack::instance()->processPending();
    auto heal = std::make_shared<HealCard>();
    heal->cardCode = "triage";
    heal->cardSlot = 0;
    heal->unitIds = {static_cast<uint32_t>(placing->unit->id)}; // the infantry just bought
    GameFlowState::instance()->pendingOrders.push_back(heal);
    submitAndWait();
    const std::unique_ptr<HexState> afterTwo = std::make_unique<HexState>();
    ASSERT_TRUE(DocumentText::read(local().turns[2].fullState, *afterTwo));
    EXPECT_EQ(afterTwo->findPlayer(player())->cards.size(), 2u) << "the card was played";
    size_t infantry = 0;
    for (const auto& unit : afterTwo->units)
        infantry += unit->playerId == player() && unit->getDefinedName() == "units/infantry";
    EXPECT_GE(infantry, 1u);

    // Idle turns up to the end.
    for (int guard = 0; guard < 10 && state() != ClientState::GameOver; ++guard)
        submitAndWait();
    ASSERT_EQ(state(), ClientState::GameOver) << trace();
    expectTheRunnersViews();

    // Leaving reports the result and leaves local mode.
    exitGame();
    EXPECT_FALSE(conductor->localGame);
    ASSERT_TRUE(frames([&] { return requestsOf("SendLocalGame") == 1; })) << trace();
    const GameRequest sent = server->requestsOf("SendLocalGame")[0];
    int32_t turns = -1;
    ASSERT_TRUE(sent.member(0, "turns") && sent.member(0, "turns")->getInt(turns));
    EXPECT_EQ(turns, local().turnCount - 1);
    // Nothing of the game went to the server but the result.
    for (const char* method : {"SubscribeToGame", "GetGameDetails", "GetPlayerGameState", "SubmitOrders"})
        EXPECT_EQ(requestsOf(method), 0u) << method;
}

TEST_F(OfflineGameFlowTest, WithoutAServerAndALoginTheGameStillRunsToItsEnd)
{
    // A connection that never comes up, and nobody logged in.
    conductor = std::make_shared<SocketConductor>("127.0.0.1", 1);
    *ClientSession::instance() = ClientSession();
    startOffline(false);
    ASSERT_TRUE(local().startMap("outpost")) << trace();
    cutShort();
    EXPECT_EQ(player(), 1u);

    playUntilEditingOrOver();
    ASSERT_EQ(state(), ClientState::EditDeck) << trace();
    // The bundled collection stands in for the server's: its deck is chosen, as the deck page
    // offers it, and becomes the hand. (A player who submits no deck order plays without cards:
    // only a player who submitted nothing is dealt a deck of his own.)
    const std::vector<DeckRecord>& decks = SessionRecords::instance()->inventory.decks;
    ASSERT_FALSE(decks.empty());
    ASSERT_FALSE(decks[0].cards.empty());
    auto deck = std::make_shared<SetDeckOrder>();
    deck->deck = decks[0].cards;
    GameFlowState::instance()->pendingOrders.push_back(deck);
    submitAndWait();
    ASSERT_EQ(GameContext::instance()->editState->findPlayer(player())->cards.size(), decks[0].cards.size());
    for (int guard = 0; guard < 10 && state() != ClientState::GameOver; ++guard)
        submitAndWait();
    ASSERT_EQ(state(), ClientState::GameOver) << trace();
    expectTheRunnersViews();
    exitGame();
    EXPECT_FALSE(conductor->localGame);
}
