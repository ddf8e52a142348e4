#pragma once

#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "tessera/TesseraReceiver.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class MyGamesAndTournaments;
class ReconnectDialog;
class TesseraConductor;

enum class ConnectionState : int {
    idle = 0,           // not watching: before the first login, after a manual disconnect
    connected = 1,      // a session is up: watching the connection for loss
    loggingIn = 2,      // reconnected; the renewed login is under way
    waitingToRetry = 3, // counting down to the next connection attempt
    connecting = 4,     // a connection attempt is under way
    gaveUp = 5,         // the renewed login was refused; no attempt of its own follows
};

// Watches the connection to the game server once the player has logged in, and brings it back
// when it is lost: it waits 2, 4, 8 and then 10 seconds between attempts, logs in again with
// the session's credentials, shows the reconnect dialog meanwhile and emits reconnected when the
// player is logged in again. Only a login the server refuses makes it give up. Main thread only:
// the conductor's signals arrive inside its update, tick comes from the frame step.
class ConnectionManager : public TesseraReceiver, public has_slots {
public:
    // Said when the server refuses the renewed login: the session is lost for good.
    static constexpr const char* gaveUpText = "login failed... unable to reconnect";
    // Said while it tries again after the server let the renewed login go unanswered.
    static constexpr const char* loginUnansweredText = "login not answered... reconnecting";
    // gaveUpText with the server's reason after it, when the server gave one.
    static std::string gaveUpWith(const std::string& reason);

    ConnectionManager(std::shared_ptr<TesseraConductor> conductor, std::shared_ptr<MyGamesAndTournaments> myGames);
    ~ConnectionManager() override;

    // Connects to the conductor's connectFailed, connected and disconnected signals, in this order.
    void connectSignals();
    // Once a frame while waiting to retry: counts down, then starts an attempt.
    void tick(float seconds);
    // One connection attempt.
    void connect();
    // The wait before the next attempt after `attemptCount` attempts.
    static float retryDelay(int attemptCount);

    // The lost connection is being brought back: waiting to retry, connecting, or logging in again.
    bool renewing() const
    {
        return state == ConnectionState::waitingToRetry || state == ConnectionState::connecting ||
            state == ConnectionState::loggingIn;
    }

    void onConnectFailed();
    void onConnected();
    void onDisconnected(bool manual);
    // The session ended (logged off, or lost for good): back to idle, no further attempt. The
    // reconnect dialog is the session's window and closes with the others (SessionWindows).
    void stop();
    // A login succeeded (every login reaches it through setLoggedInPlayer): the connection is
    // watched from now on, and a reconnect dialog left open goes.
    void onSessionStarted();

    void onLogin(int playerId, const std::string& username, int rank, bool superUser, int globalChatRoomId,
        const std::vector<MyGameRecord>& games, const std::vector<TournamentRecord>& tournaments, int bootCampMapId,
        const std::string& webSessionKey) override;
    void onLoginError(int faultCode, const std::string& faultString) override;

    signal0 connectionLost;
    // "retry in " and the whole seconds left, every frame of a countdown.
    signal1<std::string> statusText;
    signal0 reconnected;
    // The server refused the renewed login: the session is lost. Carries what the player is told
    // (gaveUpWith the server's reason).
    signal1<std::string> loginFailed;

    ConnectionState state = ConnectionState::idle;
    int attempts = 0;
    float retryTimer = 2.0f;
    std::shared_ptr<ReconnectDialog> reconnectDialog;

private:
    void setDialogStatus(const std::string& text);
    void closeDialog();
    void waitToRetry();

    std::shared_ptr<TesseraConductor> conductor_;
    std::shared_ptr<MyGamesAndTournaments> myGames_;
};

} // namespace vx
