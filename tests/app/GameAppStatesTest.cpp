#include "DuelGameTest.h"

#include "app/game/SubmitTurn.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/UndoRecord.h"
#include "brask/Camera.h"
#include "app/screens/InGameDlg.h"
#include "ui/WindowCommandType.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/NullOrder.h"
#include "support/GameAppTestAccess.h"

#include <gmock/gmock.h>

#include <deque>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int stateGameId = 77;
const std::string deckPrompt = "Choose a deck and press Submit deck&for the deck shown: Cancel, then Submit deck";
const std::string ordersPrompt = "Orders Submitted&waiting for other players to submit orders";

// An undo entry of the old game's turn.
class NoteUndo : public UndoRecord {
public:
    void undo() override {}
    void redo() override {}
};

// A game on the bundled duel map between Ann (5, the player) and Bob (6), served turn by turn.
class GameAppStatesTest : public DuelGameTest {
protected:
    void SetUp() override
    {
        DuelGameTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(makeStates(4));
        answerJoining(4);
        serveTurn(1);
        startApp();
    }
    // The next GetPlayerGameState replies serve this turn.
    void serveTurn(int32_t turn) { reply("GetPlayerGameState", states.reply(turn)); }

    // Joins the game and waits until its first state is shown.
    void joinAndLoad(ClientState expected)
    {
        app->joinGame(stateGameId);
        EXPECT_EQ(state(), ClientState::Loading);
        ASSERT_TRUE(frames([&] { return state() == expected; })) << trace();
    }
    std::deque<std::string> prompts() { return root().prompts; }
    std::vector<std::string> methods() const
    {
        std::vector<std::string> out;
        for (const GameRequest& request : server->requests()) {
            if (request.method != "Ping")
                out.push_back(request.method);
        }
        return out;
    }
    void writeMissionDialog()
    {
        windows.data.write("definitions/ui/missiondialogs/duel.bp2",
            "A0\nobject InGameDlg { name = \"duelBriefing\"; size = vec2i(300, 200); }\n");
    }
    // The duel map's text as its file holds it, naming the dialog above as its title dialog.
    std::string duelMapWithTitleDialog()
    {
        std::shared_ptr<HexMap> map;
        EXPECT_TRUE(HexMap::load("duel", map)) << trace();
        if (!map)
            return "";
        map->titleDialog = "duel";
        return documentOf(*map);
    }
    // Turn 1 is held by the map's title dialog until the player closes it; then the deck page.
    void expectTheTitleDialogHoldsTurnOne()
    {
        joinAndLoad(ClientState::MissionDialogOpen);
        EXPECT_EQ(root().currentMode(), GameUiMode::MissionDialog);
        auto dialog = std::dynamic_pointer_cast<InGameDlg>(root().missionDialog);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->name, "duelBriefing");
        frame();
        EXPECT_EQ(state(), ClientState::MissionDialogOpen);

        dialog->onCommand(WindowCommandType::click, "close");
        EXPECT_EQ(state(), ClientState::EditDeck);
        EXPECT_THAT(prompts(), ElementsAre(deckPrompt));
    }

};

} // namespace

TEST_F(GameAppStatesTest, SettingTheCurrentStateOnlyWarns)
{
    ASSERT_EQ(state(), ClientState::Menu);
    const auto sounds = playingSounds();
    EXPECT_THAT(sounds, ElementsAre("menuLoop loop"));
    app->setClientState(ClientState::Menu);
    EXPECT_TRUE(traced("warning: client already in state menu"));
    EXPECT_EQ(playingSounds(), sounds);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(root().currentMode(), GameUiMode::Menus);
}

TEST_F(GameAppStatesTest, JoiningLoadsTurnOneForTheDeckAndAcceptedOrdersLeaveBothPromptsOnProcessing)
{
    joinAndLoad(ClientState::EditDeck);
    EXPECT_TRUE(traced("client state change: menu --> loading"));
    EXPECT_TRUE(traced("new game state is on turn 1 - set edit deck mode"));
    const std::vector<GameRequest> subscriptions = server->requestsOf("SubscribeToGame");
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0].intParam(0), stateGameId);
    ASSERT_TRUE(served("GetSystemTime", 1));
    // The deck page asks for the saved decks and the player's cards as deck editing starts.
    EXPECT_THAT(methods(), ElementsAre("SubscribeToGame", "GetGameDetails", "GetPlayerGameState", "GetPlayerDecks",
                                       "GetPlayerInventory", "GetSystemTime"));
    EXPECT_EQ(server->requestsOf("GetPlayerGameState")[0].intParam(0), stateGameId);
    EXPECT_THAT(prompts(), ElementsAre(deckPrompt));
    EXPECT_THAT(playingSounds(), ElementsAre("editModeLoop loop"));
    EXPECT_EQ(GameContext::instance()->turnNumber, 1);
    EXPECT_TRUE(app->stateLoaded);

    // The server accepts the deck: the orders prompt joins the deck prompt, and processing pops both.
    server->pushValue("OrdersSubmitted", wire::st({{"gameId", wire::i(stateGameId)}, {"playerId", wire::i(me)},
                                                   {"turn", wire::i(1)}, {"overclockStopped", wire::b(false)},
                                                   {"overclockRemaining", wire::i(0)}}));
    ASSERT_TRUE(frames([&] { return app->ordersSubmitted; }));
    EXPECT_THAT(prompts(), ElementsAre(deckPrompt, ordersPrompt));
    server->pushValue("TurnProcessingStarted", wire::i(stateGameId));
    ASSERT_TRUE(frames([&] { return state() == ClientState::Processing; }));
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(root().currentMode(), GameUiMode::Processing);
    EXPECT_FALSE(traced("bad state for proc started"));

    // The turn is done: the next state is asked for and loaded into its playback.
    serveTurn(2);
    server->pushValue("TurnProcessingCompleted", wire::st({{"gameId", wire::i(stateGameId)}, {"error", wire::b(false)}}));
    ASSERT_TRUE(frames([&] { return GameContext::instance()->turnNumber == 2; })) << trace();
    EXPECT_EQ(server->requestsOf("GetPlayerGameState").back().intParam(0), stateGameId);
}

TEST_F(GameAppStatesTest, TurnOneWithAMissionDialogWaitsForItThenChoosesTheDeck)
{
    writeMissionDialog();
    windows.data.write("maps/duel.bp2", duelMapWithTitleDialog());
    // The states were made on the map as it was: the client reads the file afresh.
    setCurrentMap(nullptr);
    expectTheTitleDialogHoldsTurnOne();
}

// A map fetched by id has no file name: its title dialog is still the one it names (the missions
// page and online mission maps come this way).
TEST_F(GameAppStatesTest, TurnOneOnAMapFetchedByIdShowsTheMapsTitleDialog)
{
    writeMissionDialog();
    // An id no other test caches: fetched maps stay cached while the client runs.
    constexpr int32_t mapId = 90417;
    const std::string mapText = duelMapWithTitleDialog();
    answer("GetMap", [mapText](GameSession& s, const GameRequest& r) {
        s.respondWith(r.reqid, wire::st({{"data", wire::bytes(base64Encode(mapText))}}));
    });
    auto first = ClientPlayback::restoredState(states.turns[1].gameState);
    ASSERT_NE(first, nullptr);
    first->map.clear();
    first->mapId = mapId;
    states.turns[1].gameState = documentOf(*first);
    serveTurn(1);

    expectTheTitleDialogHoldsTurnOne();
    EXPECT_EQ(server->requestsOf("GetMap").size(), 1u);
    ASSERT_NE(currentMap(), nullptr);
    EXPECT_EQ(currentMap()->fileName, "");
}

TEST_F(GameAppStatesTest, TurnThreeShowsThePlaybackOfTurnOneAndItsEndGoesToTurnEditingOrTheGameOver)
{
    serveTurn(3);
    joinAndLoad(ClientState::Playback);
    EXPECT_THAT(prompts(), ElementsAre("Playing back turn 1&press ESC to exit"));

    // The playback runs out: its prompt goes, the stack returns to "base", the editing music starts.
    ASSERT_TRUE(frames([&] { return state() != ClientState::Playback; }, 0.5f)) << trace();
    EXPECT_EQ(state(), ClientState::EditTurn);
    EXPECT_THAT(prompts(), IsEmpty());
    EXPECT_EQ(InputHandlerStack::instance()->labelDepth("base"), static_cast<int32_t>(handlersBefore + 4));
    for (const auto& handler : InputHandlerStack::instance()->handlers())
        EXPECT_NE(handler->name(), "PlaybackInput");
    EXPECT_THAT(playingSounds(), testing::Contains("editModeLoop loop"));

    // Played back again while the edit state says the game is over: the game-over panel.
    GameContext::instance()->editState->gameOver = true;
    GameContext::instance()->editState->outcome.winningTeam = 0;
    GameAppTestAccess::replayTurn(*app);
    EXPECT_EQ(state(), ClientState::Playback);
    ASSERT_TRUE(frames([&] { return state() != ClientState::Playback; }, 0.5f)) << trace();
    EXPECT_EQ(state(), ClientState::GameOver);
    EXPECT_EQ(root().currentMode(), GameUiMode::GameEnded);
    ASSERT_NE(root().gameOver, nullptr);
    ASSERT_NE(root().gameOver->victory, nullptr);
    EXPECT_TRUE(root().gameOver->victory->show);
    EXPECT_FALSE(root().gameOver->defeat->show);
}

TEST_F(GameAppStatesTest, TurnTwoWithoutAPlaybackGoesStraightToTurnEditing)
{
    states.turns[2].playback.clear();
    serveTurn(2);
    joinAndLoad(ClientState::EditTurn);
    EXPECT_TRUE(traced("new game state turn != 1 - set edit turn mode"));
    EXPECT_THAT(prompts(), IsEmpty());
}

TEST_F(GameAppStatesTest, ADuplicateStateIsIgnoredAnotherViewedPlayersIsLoaded)
{
    serveTurn(2);
    joinAndLoad(ClientState::Playback);
    const std::string duplicate = "incoming player game state matches state already loaded for game 77, turn 2, "
                                  "ignoring onGetPlayerGameState call";
    app->onGetPlayerGameState(2, states.turns[2].previousState, states.turns[2].playback, states.turns[2].gameState, 0,
        false, {});
    EXPECT_EQ(tracedCount(duplicate), 1u);

    // The same turn from Bob's side (a replay's perspective change) is loaded.
    ClientSession::instance()->viewedPlayerId = rival;
    const size_t loads = tracedCount("loading game state state");
    app->onDebugPlayerGameState(rival, 2, states.turns[2].previousState, states.turns[2].playback,
        states.turns[2].gameState, 0);
    EXPECT_EQ(tracedCount(duplicate), 1u);
    EXPECT_EQ(tracedCount("loading game state state"), loads + 1);
    EXPECT_EQ(app->loadedViewPlayer, rival);
}

TEST_F(GameAppStatesTest, AStateThatFailsToLoadIsNotTakenForLoadedAndLoadsWhenItComesAgain)
{
    reply("GetPlayerGameState", wire::st({{"turnNumber", wire::i(2)}, {"previousState", wire::bytes("")},
                                            {"playback", wire::bytes("")}, {"gameState", wire::bytes("bm9wZQ==")},
                                            {"endOfTurnTime", wire::i(0)}, {"inOverclock", wire::b(false)},
                                            {"overclocks", wire::arr({})}}));
    app->joinGame(stateGameId);
    ASSERT_TRUE(frames([&] { return traced("error loading turn"); })) << trace();
    EXPECT_EQ(state(), ClientState::Loading);
    EXPECT_FALSE(app->stateLoaded);
    // The player is told, with the way out.
    const std::shared_ptr<Window> told = app->notLoadedDialog.lock();
    ASSERT_TRUE(told && told->isShownInTree());

    // After a reconnection the same turn comes whole and is loaded, not ignored.
    serveTurn(2);
    app->resubscribeOnReconnect();
    EXPECT_TRUE(traced("resubscribing to game 77 on reconnect"));
    ASSERT_TRUE(frames([&] { return state() == ClientState::Playback; })) << trace();
    EXPECT_TRUE(app->stateLoaded);
    // The box said what is no longer so: it went, and the game stays.
    EXPECT_TRUE(frames([&] { return !told->isShownInTree(); })) << trace();
    EXPECT_EQ(state(), ClientState::Playback);
}

TEST_F(GameAppStatesTest, JoiningAnotherGameDropsTheOldGamesHandlersUndoAndOrdersFirst)
{
    serveTurn(2);
    joinAndLoad(ClientState::Playback);
    ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; }, 0.5f));
    // A card's input, an undo entry and a pending order of the old game's edit state.
    InputHandlerStack::instance()->pushHandler(
        std::make_shared<RecordingInputHandler>("card", std::make_shared<HandlerLog>()));
    InputHandlerStack::instance()->processPending();
    GameFlowState::instance()->pendingOrders.push_back(std::make_shared<NullOrder>());
    UndoStack::instance()->push(std::make_shared<NoteUndo>());
    const HexState* oldEdit = GameContext::instance()->editState.get();

    serveTurn(1);
    app->joinGame(stateGameId + 1);
    std::vector<std::string> names;
    for (const auto& handler : InputHandlerStack::instance()->handlers())
        names.push_back(handler->name());
    EXPECT_EQ(names.size(), handlersBefore + 4) << testing::PrintToString(names);
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    EXPECT_TRUE(GameFlowState::instance()->pendingOrders.empty());
    EXPECT_NE(GameContext::instance()->editState.get(), oldEdit);
    EXPECT_EQ(GameContext::instance()->gameId, stateGameId + 1);
    ASSERT_TRUE(frames([&] { return state() == ClientState::EditDeck; })) << trace();
}

TEST_F(GameAppStatesTest, LeavingUnsubscribesWithTheGamesIdThenForgetsIt)
{
    joinAndLoad(ClientState::EditDeck);
    app->leaveGame();
    EXPECT_EQ(state(), ClientState::Menu);
    EXPECT_EQ(GameContext::instance()->gameId, 0);
    EXPECT_FALSE(app->stateLoaded);
    ASSERT_TRUE(served("UnsubscribeFromGame", 1));
    EXPECT_EQ(server->requestsOf("UnsubscribeFromGame")[0].intParam(0), stateGameId);
    EXPECT_TRUE(traced("leaving game 77"));
}

TEST_F(GameAppStatesTest, ReplayWithoutAPlaybackOnlyLogsAndHeadquartersFocusNeedsOne)
{
    joinAndLoad(ClientState::EditDeck);
    GameAppTestAccess::replayTurn(*app);
    EXPECT_EQ(state(), ClientState::EditDeck);
    // Turn 1 has no playback: its state holds no players.
    EXPECT_THAT(logLines(), testing::Contains("no playback available"));

    // No headquarters for the viewed player: the camera stays and nothing is selected.
    ClientSession::instance()->viewedPlayerId = 999;
    currentCamera->movingToTarget = false;
    const size_t handlers = InputHandlerStack::instance()->handlers().size();
    app->focusOnHeadquarters(true);
    InputHandlerStack::instance()->processPending();
    EXPECT_FALSE(currentCamera->movingToTarget);
    EXPECT_EQ(InputHandlerStack::instance()->handlers().size(), handlers);
}

TEST_F(GameAppStatesTest, EndToEndTheGameIsPlayedTurnAfterTurnAgainstTheServer)
{
    // The server accepts every submission, tells of it and processes the turn: the next
    // GetPlayerGameState serves the next turn.
    int32_t served = 1;
    answer("SubmitOrders", [this, &served](GameSession& session, const GameRequest& request) {
        session.respondWith(request.reqid, wire::i(0));
        ++served;
        serveTurn(served);
        const int32_t turn = request.intMember(0, "turnNumber");
        session.pushValue("OrdersSubmitted", wire::st({{"gameId", wire::i(stateGameId)}, {"playerId", wire::i(me)},
                                                         {"turn", wire::i(turn)}, {"overclockStopped", wire::b(false)},
                                                         {"overclockRemaining", wire::i(0)}}));
        session.pushValue("TurnProcessingStarted", wire::i(stateGameId));
        session.pushValue(
            "TurnProcessingCompleted", wire::st({{"gameId", wire::i(stateGameId)}, {"error", wire::b(false)}}));
    });
    int processing = 0;
    app->turnProcessingStarted.connect([&] { ++processing; });

    joinAndLoad(ClientState::EditDeck);
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting);
    // Turn 2 arrives with the playback of turn 1, which runs to its end; then the turn is edited.
    ASSERT_TRUE(frames([&] { return GameContext::instance()->turnNumber == 2; }, 0.1f)) << trace();
    EXPECT_EQ(processing, 1);
    ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; }, 0.5f)) << trace();
    EXPECT_FALSE(app->ordersSubmitted);

    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting);
    ASSERT_TRUE(frames([&] { return GameContext::instance()->turnNumber == 3; }, 0.1f)) << trace();
    ASSERT_TRUE(frames([&] { return state() == ClientState::EditTurn; }, 0.5f)) << trace();
    EXPECT_EQ(processing, 2);

    const std::vector<GameRequest> submissions = server->requestsOf("SubmitOrders");
    ASSERT_EQ(submissions.size(), 2u);
    for (size_t i = 0; i < submissions.size(); ++i) {
        EXPECT_EQ(submissions[i].intMember(0, "gameId"), stateGameId);
        EXPECT_EQ(submissions[i].intMember(0, "turnNumber"), static_cast<int>(i) + 1);
        std::string orders;
        const XmlNode* text = submissions[i].member(0, "orders");
        ASSERT_TRUE(text && text->getString(orders));
        EXPECT_NE(orders.find("NullOrder"), std::string::npos) << orders;
    }
    EXPECT_EQ(requestsOf("GetPlayerGameState"), 3u);
    EXPECT_FALSE(traced("bad state for proc started"));
    EXPECT_FALSE(traced("error loading turn"));
}
