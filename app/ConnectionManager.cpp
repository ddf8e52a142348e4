#include "app/ConnectionManager.h"

#include "app/LoggedInPlayer.h"
#include "app/screens/ReconnectDialog.h"
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/LoginRpc.h"
#include "ui/WindowManager.h"
#include "world/services/ClientSession.h"

namespace vx {

namespace {

// The version the client logs in with: its build number.
constexpr int clientVersion = VX_BUILD_NUMBER;

} // namespace

ConnectionManager::ConnectionManager(
    std::shared_ptr<TesseraConductor> conductor, std::shared_ptr<MyGamesAndTournaments> myGames)
    : conductor_(std::move(conductor))
    , myGames_(std::move(myGames))
{
}

ConnectionManager::~ConnectionManager() = default;

void ConnectionManager::connectSignals()
{
    // The connections end with the manager (has_slots), so a signal never reaches one that is gone.
    track(conductor_->connectFailed.connect([this] { onConnectFailed(); }));
    track(conductor_->connected.connect([this] { onConnected(); }));
    track(conductor_->disconnected.connect([this](bool manual) { onDisconnected(manual); }));
}

float ConnectionManager::retryDelay(int attemptCount)
{
    switch (attemptCount) {
    case 0:
        return 2.0f;
    case 1:
        return 4.0f;
    case 2:
        return 8.0f;
    default:
        return 10.0f;
    }
}

void ConnectionManager::tick(float seconds)
{
    retryTimer -= seconds;
    if (retryTimer > 0.0f)
        statusText("retry in " + std::to_string(static_cast<int>(retryTimer)));
    else
        connect();
}

void ConnectionManager::connect()
{
    ++attempts;
    Trace::print("connection attempt %d", attempts);
    if (conductor_->connect(false)) {
        state = ConnectionState::connecting;
    } else {
        Trace::print("error initiating connect - network connection lost?");
        waitToRetry();
    }
}

void ConnectionManager::waitToRetry()
{
    state = ConnectionState::waitingToRetry;
    retryTimer = retryDelay(attempts);
}

void ConnectionManager::onConnectFailed()
{
    if (state == ConnectionState::idle)
        return;
    waitToRetry();
    Trace::print("reconnect failed.. retry in %.0f seconds", static_cast<double>(retryTimer));
    // A cause the player can act on (a certificate refused) is said where he waits, as the login
    // box says it; a plain failure keeps the dialog's word.
    if (!conductor_->connectProblem.empty())
        setDialogStatus(std::string(LocalFault::unableToConnectText) + ": " + conductor_->connectProblem);
}

void ConnectionManager::onConnected()
{
    if (state == ConnectionState::idle) {
        // Before a login has succeeded there is no session to bring back: a loss is the login's
        // own failure, which its page reports.
        Trace::print("connection from idle, waiting for the login");
    } else if (state == ConnectionState::connecting) {
        attempts = 0;
        state = ConnectionState::loggingIn;
        Trace::print("connect from connecting state... attempt login");
        const ClientSession& session = *ClientSession::instance();
        // Ahead of the calls made while the connection was being made: they wait for its answer.
        conductor_->sendLogin(std::make_shared<LoginRpc>(
            shared_from_this(), session.username, session.password, clientVersion, session.appearOffline));
        setDialogStatus("connected... logging in");
    }
}

void ConnectionManager::onDisconnected(bool manual)
{
    if (manual) {
        Trace::print("manual disconnect - go to idle");
        stop();
        return;
    }
    switch (state) {
    case ConnectionState::idle:
        Trace::print("disconnect on idle, ignored");
        break;
    case ConnectionState::connected:
        if (!reconnectDialog) {
            std::shared_ptr<ReconnectDialog> dialog;
            if (PersistableFactory::instance()->restore("ui/reconnectDlg", dialog) && dialog) {
                dialog->layer = WindowLayer::dialog;
                // The connection's, not the game's: the game the loss takes away leaves it up.
                WindowManager::instance()->addWindow(false, dialog, WindowScope::session());
                reconnectDialog = std::move(dialog);
                reconnectDialog->setStatusText("reconnecting...");
            }
        }
        Trace::print("lost connection");
        waitToRetry();
        connectionLost();
        break;
    case ConnectionState::loggingIn:
        Trace::print("disconnect while logging in.. retry connection");
        waitToRetry();
        setDialogStatus("reconnecting...");
        break;
    case ConnectionState::waitingToRetry:
    case ConnectionState::connecting:
    case ConnectionState::gaveUp:
        break;
    }
}

void ConnectionManager::onLogin(int playerId, const std::string& username, int rank, bool superUser,
    int globalChatRoomId, const std::vector<MyGameRecord>& games, const std::vector<TournamentRecord>& tournaments,
    int bootCampMapId, const std::string& webSessionKey)
{
    // Watching again before the reply's values are stored, which tell this manager of the login.
    state = ConnectionState::connected;
    closeDialog();
    if (myGames_)
        setLoggedInPlayer(*myGames_, rank, username, playerId, superUser, globalChatRoomId, games, tournaments,
            bootCampMapId, webSessionKey);
    Trace::print("reconnected... and logged in");
    reconnected();
}

void ConnectionManager::onSessionStarted()
{
    // The manager's own renewed login, already watching.
    if (state == ConnectionState::connected && !reconnectDialog)
        return;
    Trace::print("logged in, monitor connection");
    state = ConnectionState::connected;
    attempts = 0;
    closeDialog();
}

void ConnectionManager::stop()
{
    state = ConnectionState::idle;
    attempts = 0;
    retryTimer = retryDelay(0);
    reconnectDialog.reset();
}

void ConnectionManager::closeDialog()
{
    if (reconnectDialog) {
        reconnectDialog->close();
        reconnectDialog.reset();
    }
}

std::string ConnectionManager::gaveUpWith(const std::string& reason)
{
    return reason.empty() ? std::string(gaveUpText) : std::string(gaveUpText) + ": " + reason;
}

void ConnectionManager::onLoginError(int faultCode, const std::string& faultString)
{
    // A login that failed on the client's side (the connection dropped, or the server answered too
    // late) was never refused: wait and try again, the dialog staying open and saying which. Only
    // the server's own fault ends the reconnection.
    if (faultCode == LocalFault::unableToConnect || faultCode == LocalFault::answerLost) {
        if (state == ConnectionState::loggingIn) {
            Trace::print("disconnect while logging in.. retry connection");
            waitToRetry();
            // A connection still up when the login's answer is lost is one whose time ran out.
            setDialogStatus(conductor_->state == TesseraConductor::stateConnected ? loginUnansweredText
                                                                                  : "reconnecting...");
        }
        return;
    }
    Trace::print("login failed.. giving up");
    const std::string said = gaveUpWith(faultString);
    setDialogStatus(said);
    state = ConnectionState::gaveUp;
    loginFailed(said);
}

void ConnectionManager::setDialogStatus(const std::string& text)
{
    if (reconnectDialog)
        reconnectDialog->setStatusText(text);
}

} // namespace vx
