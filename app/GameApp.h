#pragma once

#include "app/Application.h"
#include "app/ClientState.h"
#include "app/TurnClock.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "tessera/TesseraReceiver.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class ConnectionManager;
class LostAnswers;
class SubmitOrdersRpc;
class MyGamesAndTournaments;
class DefinedUnitFactory;
class DefinedWindowVisualFactory;
class GameUi3;
class MenuBase;
class PostcardManager;
class Rpc;
class TesseraConductor;
class Window;

// The game's application: the engine's application object with the client's session on top. It
// loads the client's data at start-up, puts the base input handlers in place, and runs the client
// state machine that takes the player from the menus into a game and through its turns (joining,
// loading, playback, editing the turn or the deck, waiting for the turn to be processed, the end
// of the game). It is the receiver of the game's calls and pushes, warns of the end of the turn,
// and offers a restart when the server runs a newer build.
//
// One exists while the client runs; the game-state flow and the screens reach it through
// instance(). Always held by a shared pointer, since it is the receiver of the calls it sends.
// Main thread only: replies and pushes arrive inside update.
class GameApp : public Application, public TesseraReceiver, public has_slots {
public:
    // Seconds between two pings while connected.
    static constexpr int pingSeconds = 60;
    // The server's fault for a game that has not started yet.
    static constexpr int gameNotStartedFault = 124;
    // The box of a game whose state cannot be read; its OK leaves the game.
    static constexpr const char* gameNotLoadedText = "The game could not be loaded.";

    // The calls of the session go through the conductor (empty: every send is dropped).
    explicit GameApp(std::shared_ptr<TesseraConductor> conductor);
    ~GameApp() override;

    // The one GameApp of the process; null while none exists.
    static GameApp* instance();

    // --- Application ---

    // The engine's start-up, the unit and window-visual tables, the root screen, the postcards
    // window, the achievements and the ping. Fails only with the engine's start-up, "units.txt",
    // "cards.txt" or the root screen; postcards and achievements are optional.
    bool initialize() override;
    // The window manager's and the system handler at the bottom, then the game's handlers pushed
    // below the label "base".
    bool addInputHandlers() override;
    // Reconnection countdown, the connection, the turn clocks, the menu stack and the end of a
    // playback; false once quitting was asked for.
    bool update(float dt) override;

    // --- The client state machine ---

    ClientState clientState() const;
    // Leaves the old state and enters the new one; the same state again only traces a warning.
    void setClientState(ClientState newState);
    // Opens the game: the open one is left first (leaveOpenGame), then a fresh game record, the
    // subscription and the loading state.
    void joinGame(int32_t gameId);
    // The game or replay open now, if any, left as the player's own Exit leaves it: its windows
    // and pages closed, its pushes stopped, the flow's state emptied. Every way into another game
    // goes through it.
    void leaveOpenGame();
    // Leaves the open game: unsubscribes from its pushes and closes its page with every page the
    // game put over it (the deck page and its selector).
    void leaveGame();
    // Watches the replay of a game from the player's view, from the turn.
    void viewPlayback(uint32_t playerId, int32_t gameId, int32_t turn);
    // The open game's submission is under way.
    bool submitInFlight() const;
    // The replay controls: another turn, or another player's view of this one.
    void requestDebugGameState(int32_t turn);
    void debugViewPlayer(uint32_t playerId);
    // After a state load: the playback of the last turn, or the turn or deck editing.
    void enterTurnMode();
    // Flies the camera to the viewed player's headquarters and, with select, selects it.
    void focusOnHeadquarters(bool select);
    // Subscribes again to the open game after a reconnection.
    void resubscribeOnReconnect();
    // The open game is out of reach while the connection is lost: what was asked about it ends.
    void onConnectionLost();
    // Connects the reconnection's resubscription, the connection's loss and the session's loss.
    void connectResubscribe(ConnectionManager& manager);
    // The player's session ends (how: for the trace): the reconnection stops, the open game is
    // left, and every window of the session closes, the home page with them, so that the login
    // page is what shows. Logging off, and a session lost for good, come through here.
    void endSession(const char* how);
    // The server refused the renewed login: the session ends, and the login page says `said`.
    void onSessionLost(const std::string& said);
    // The game's end for this client, the one event every question about the game follows, as a
    // turn's questions follow its end: the game-over window opening, the game left or replaced by
    // another, or the game out of reach (the connection lost, the game to be reloaded). The
    // questions close, and an answer still on its way acts on nothing.
    void gameEnded(const char* how);
    // The open game was marked surrendered (GameFlowState::surrendered): the banner of the turn or
    // deck editing says so, and surrendered is emitted.
    void onSurrendered();
    // The turn clocks of one frame: the seconds left, the 30 s and 10 s warnings, overclock.
    void updateOverclockWarnings();

    // Registers the game's pushes (turn processing, orders submitted, server message, overclock,
    // added to chat) with this application as their receiver.
    void registerPushes();
    // Gives up the pushes and the ping, which hold this application alive through the conductor.
    void releaseConductor();
    // The update answers false from now on: the client ends. For the screens' "quit".
    void requestQuit() { quitRequested = true; }

    // --- Replies and pushes ---

    void onPing(int serverBuild) override;
    void onGetGameDetails(const std::vector<GamePlayerRecord>& players, bool sealedDeck, int currentTurn,
        const std::vector<int>& publishers, int minTeams) override;
    void onGetGameDetailsError(int faultCode, const std::string& faultString) override;
    void onLoginError(int faultCode, const std::string& faultString) override;
    void onGetPlayerGameState(int turn, const std::string& previousState, const std::string& playback,
        const std::string& gameState, int endOfTurnTime, bool overclock,
        const std::map<int, PlayerOverclock>& overclocks) override;
    void onGetPlayerGameStateError(int faultCode, const std::string& faultString) override;
    void onDebugPlayerGameState(int playerId, int turn, const std::string& previousState, const std::string& playback,
        const std::string& gameState, int secondsRemaining) override;
    void onDebugPlayerGameStateError(int faultCode, const std::string& faultString) override;
    void onSubmitOrders() override;
    void onSubmitOrdersError(int faultCode, const std::string& faultString) override;
    void onSubscribeToGame(int chatRoomId) override;
    void onSubscribeToGameError(int faultCode, const std::string& faultString) override;
    void onUnsubscribeFromGame() override;
    void onUnsubscribeFromGameError(int faultCode, const std::string& faultString) override;
    void onSendChatError(int faultCode, const std::string& faultString) override;
    void onGetSystemTime(int64_t serverTime) override;
    void onGetSystemTimeError(int faultCode, const std::string& faultString) override;
    void onTurnProcessingStarted(int gameId) override;
    void onTurnProcessingCompleted(int gameId, bool error) override;
    void onOrdersSubmitted(int playerId, int turn, bool overclockStopped, int overclockRemaining) override;
    void onServerMessage(int type, const std::string& message) override;
    void onOverclockStarted(int gameId) override;
    void onAddedToChat(int roomId) override;

    // The server started processing the turn (the TurnProcessingStarted push).
    signal0 turnProcessingStarted;
    // The local player surrendered the open game.
    signal0 surrendered;

    std::shared_ptr<TesseraConductor> conductor;
    // Counted down by the update while it waits to reconnect; none without a connection manager.
    std::shared_ptr<ConnectionManager> connectionManager;
    // The session's paid calls whose answer was lost, until the server's word settles them; made
    // with the connection manager.
    std::shared_ptr<LostAnswers> lostAnswers;
    // The logged-in player's games; the in-game windows take a surrendered game off it. None
    // before a login.
    std::shared_ptr<MyGamesAndTournaments> myGames;

    bool quitRequested = false;
    // After the next state load, fly the camera to the headquarters.
    bool focusHeadquartersPending = false;
    // The end of the turn in server time and the seconds left last shown.
    TurnClock turnClock;
    // Local clock minus the server's, in seconds; 0 until the server's time is known.
    int32_t serverTimeOffset = 0;
    // The viewed player's orders for this turn were accepted.
    bool ordersSubmitted = false;
    bool inOverclock = false;
    // Local seconds when the overclock was seen to start.
    int64_t overclockStart = 0;
    uint32_t tenSecondsClockSound = 0;
    uint32_t editMusic = 0;
    uint32_t menuMusic = 0;
    bool loadingScreenPending = true;
    std::shared_ptr<Window> updateDialog;
    // The box saying the open game could not be loaded, while it is open.
    std::weak_ptr<Window> notLoadedDialog;
    // A replay is watched instead of a game being played.
    bool replayMode = false;
    // A player game state has been loaded for the open game: its turn and viewed player.
    bool stateLoaded = false;
    uint32_t loadedViewPlayer = 0;

    std::shared_ptr<DefinedUnitFactory> unitFactory;
    std::shared_ptr<DefinedWindowVisualFactory> windowVisualFactory;
    std::shared_ptr<PostcardManager> postcards;

private:
    // Only the actions that ask their own rule first reach these (and the tests' access).
    friend class SubmitTurn;
    friend class ReplayTurn;
    friend struct GameAppTestAccess;
    // Sends the turn's orders (built by SubmitTurn for the open game and turn), unless the game's last
    // submission is not answered yet (then false).
    bool submitOrders(const std::shared_ptr<SubmitOrdersRpc>& call);
    // Plays the last turn back again; "no playback available" when there is none.
    void replayTurn();

    // The banner of the turn or deck editing says the game is surrendered (one prompt pushed).
    bool surrenderPromptShown_ = false;
    void showSurrenderPrompt();
    // While the deck's submission is out, the deck banner says it is under way instead of asking
    // for a deck; the top prompt is swapped, never pushed, so every pop stays paired.
    void showDeckSubmission();

    // The receiver handed to the calls: this application when it is held by a shared pointer.
    std::shared_ptr<TesseraReceiver> receiver();
    bool send(const std::shared_ptr<Rpc>& call);
    GameUi3* rootScreen() const;
    // The open game's push; offline pushes and the offline game carry game id 0.
    bool isOpenGame(int gameId) const;
    // What was left of the open game before another is joined: its handlers, undo history and
    // pending orders hold pointers into the states that are about to go.
    void dropOpenGame();
    // A fresh game record for a game joined or a replay watched: the open game left, the
    // context reset and new game states made.
    void openFreshGame();
    void loadPlayerGameState(int turn, const std::string& previousState, const std::string& playback,
        const std::string& gameState, int endOfTurnTime, bool overclock,
        const std::map<int, PlayerOverclock>& overclocks);
    void openTurnOneDialog();
    // A state that cannot be read: the player is told and given the way out of the game, which
    // would otherwise stay on its loading screen with no word.
    void tellGameNotLoaded();
    // The box's OK: out of the game, unless it was left meanwhile.
    void leaveUnloadedGame();
    void reenableSubmit();
    void stopTenSecondsClock();
    void dockTaskBar(bool docked);
    static int64_t localSeconds();
    // The empty page a joined game or a watched replay shows under its own pages.
    void pushGamePage();

    int pingPeriodicIndex_ = -1;
    std::weak_ptr<MenuBase> gamePage_;
};

} // namespace vx
