/*
 * Runs the login page from the typed name and password to an open session. A "login" click leads
 * to connectAndLogin, which stores the credentials in the client session, brings the connection up
 * and sends the call; the reply comes back through onLogin or onLoginError. Both a failed
 * connection and a refused login end in loginFailed. The registry carries the user name, the
 * password and the remember flag from one run to the next, and onOpenStart takes down the previous
 * session's task bar whenever the page opens.
 */
#include "app/screens/Login.h"

#include "app/GameApp.h"
#include "app/LoggedInPlayer.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionWindows.h"
#include "app/WebPages.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "app/screens/TaskBar.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Registry.h"
#include "brask/Trace.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/LoginRpc.h"
#include "ui/BrowserDialog.h"
#include "ui/MenuStack.h"
#include "ui/ShowMessageDialog.h"
#include "ui/StandBelowController.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Login)
VX_REGISTER_PERSISTABLE(Login)

namespace {

constexpr int loginTimeoutSeconds = 10;

// The window the task bar was opened as: its top-level panel.
Window* topLevelOf(Window& window)
{
    // Climbs until the parent is the root or there is none. With root > panel > bar, a call on the
    // bar returns the panel; a window directly below the root, or one without a parent, returns
    // itself.
    Window* at = &window;
    const Window* root = WindowManager::instance()->root().get();
    while (at->getParent() && at->getParent() != root)
        at = at->getParent();
    return at;
}

} // namespace

void Login::bindFields(ObjectBinder<Login>& b)
{
    b.bind("username", &Login::username).bind("password", &Login::password).base<Window>();
}

bool Login::onRestored()
{
    // A repeated restore stops here, so the boxes are not added as children a second time.
    if (isRestored())
        return true;
    std::string savedName;
    // Both boxes are required because the focus moves from one to the other. Without a stored name
    // their focus settings stay as the definition gave them.
    if (username && password && readSavedUserName(savedName)) {
        username->setText(savedName);
        username->setWantsFocus(false);
        password->setWantsFocus(true);
    }
    addChild(false, username);
    addChild(false, password);
    findChild("login", loginButton);
    findChild("rememberPassword", rememberPassword);
    if (!loginButton || !rememberPassword)
        Trace::print("login page without its login or rememberPassword button");
    return MenuBase::onRestored();
}

void Login::onOpenStart()
{
    // The page shows again after a logoff: the next person at the machine must not find the last
    // player's password in the box.
    if (password)
        password->setText(std::string());
    if (rememberPassword)
        rememberPassword->setState(Registry::instance()->getRememberPassword() ? ButtonState::selected : ButtonState::enabled);
    // Taken by reference, so the reset below empties the shared current bar itself and not a local
    // copy. The order matters: the tasks and the top-level panel are reached through the bar, so
    // it can be let go only after both are closed.
    if (std::shared_ptr<TaskBar>& bar = TaskBar::current()) {
        bar->closeAllTasks();
        topLevelOf(*bar)->close();
        bar.reset();
    }
    if (GameUi3* root = GameFlowState::instance()->rootScreen.get())
        root->setBackground(createWindow(backgroundName, WindowLayer::background, WindowScope::program()));
}

void Login::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "login") {
            connectAndLogin();
            return;
        }
        if (commandName == "createAccount" || commandName == "forgotPassword") {
            // The question stands below the name box: the page's labels stay in sight.
            const auto question = commandName == "createAccount" ? openRegisterPage() : openResetPasswordPage();
            if (question && username)
                StandBelowController::standBelow(*question, {username});
            return;
        }
        if (commandName == "exit") {
            // The quit is only requested here, and the command still goes on to the base menu,
            // unlike the other clicks handled above.
            if (GameApp* app = GameApp::instance())
                app->requestQuit();
            MenuBase::onCommand(type, commandName);
            return;
        }
    } else if (type == WindowCommandType::tab) {
        // Tab toggles between the two boxes: from "username" to the password, and from any other
        // control to the user name.
        WindowManager::instance()->setFocus(commandName == "username" ? password : username);
        return;
    } else if (type == WindowCommandType::enter) {
        // Enter goes through the button instead of calling connectAndLogin, so a page without a
        // login button ignores the key.
        if (loginButton)
            loginButton->click();
        return;
    }
    if (parent)
        MenuBase::onCommand(type, commandName);
}

void Login::connectAndLogin()
{
    if (!username || !password)
        return;
    ClientSession& session = *ClientSession::instance();
    session.username = username->text;
    session.password = password->text;
    if (session.username.empty() || session.password.empty())
        return;
    GameApp* app = GameApp::instance();
    TesseraConductor* conductor = app ? app->conductor.get() : nullptr;
    // The window is handed over as a receiver, which is how the reply finds its way to onLogin or
    // onLoginError. Without an application the build number falls back to the client's constant.
    auto call = std::make_shared<LoginRpc>(windowReceiver(*this), session.username, session.password,
        app ? app->buildNumber : Application::clientBuildNumber, session.appearOffline);
    call->timeout = loginTimeoutSeconds;
    // Turned off before connecting. The early failure below turns the button on again through
    // loginFailed; once the call is sent, that is left to onLogin or onLoginError.
    setLoginEnabled(false);
    // Any connection not up (none, or an attempt left from the session before) is made afresh.
    if (conductor && conductor->state != TesseraConductor::stateConnected) {
        Trace::print("initiating socket connect");
        conductor->connect(true);
    }
    // The state is read again right after connect, so only a connection that is up by now counts.
    // One still being made is reported as a failure, the same as having no conductor at all.
    if (!conductor || conductor->state != TesseraConductor::stateConnected) {
        loginFailed(faultMessage(LocalFault::unableToConnect, conductor ? conductor->connectProblem : std::string()));
        return;
    }
    conductor->send(call, false);
    // Saved when the call goes out, not when it succeeds, so the name is filled in next time even
    // if the server refuses this login.
    saveUserName(username->text);
}

void Login::onLogin(int playerId, const std::string& name, int rank, bool superUser, int globalChatRoomId,
    const std::vector<MyGameRecord>& games, const std::vector<TournamentRecord>& tournaments, int bootCampMapId,
    const std::string& webSessionKey)
{
    Trace::print("login succeeded");
    // A session starts afresh: nothing of the one before stays open over it.
    SessionWindows::instance()->sessionEnded("another login");
    GameApp* app = GameApp::instance();
    // The object is created at the first login and reused by later ones, which fill it again
    // below. It must exist before setLoggedInPlayer dereferences it.
    if (app && !app->myGames)
        app->myGames = std::make_shared<MyGamesAndTournaments>();
    if (app)
        setLoggedInPlayer(*app->myGames, rank, name, playerId, superUser, globalChatRoomId, games, tournaments,
            bootCampMapId, webSessionKey);
    setLoginEnabled(true);
    Registry& registry = *Registry::instance();
    // What is remembered is the text standing in the boxes when the reply arrives, not the player
    // name the server sent back.
    if (rememberPassword && rememberPassword->getState() == ButtonState::selected) {
        registry.writeString(username ? username->text : std::string(), "username");
        registry.writeString(password ? password->text : std::string(), Registry::passwordValue);
        registry.setRememberPassword(true);
    } else {
        // Clearing the flag also deletes a password an earlier login remembered.
        registry.setRememberPassword(false);
    }
    TaskBar::open();
    // The home page is pushed with session scope, while the login background and error box use
    // program scope. If its definition cannot be restored, nothing is pushed.
    std::shared_ptr<MenuBase> home;
    if (restoreDefinedObject(homeName, home))
        MenuStack::instance()->push(home, WindowScope::session());
}

void Login::onLoginError(int faultCode, const std::string& faultString)
{
    Trace::print("login failed[%d]: %s", faultCode, faultString.c_str());
    const GameApp* app = GameApp::instance();
    // The connection's own words are passed along for any fault code, but faultMessage uses them
    // only for unableToConnect.
    loginFailed(faultMessage(faultCode, app && app->conductor ? app->conductor->connectProblem : std::string()));
}

void Login::loginFailed(const std::string& message)
{
    showMessageDialog(messagekind::ok, message, true, WindowScope::program());
    setLoginEnabled(true);
    // The next start must not log in with credentials that did not work, and nothing keeps the
    // password of a login that did not succeed.
    Registry::instance()->setRememberPassword(false);
    // Only the password is dropped; the session keeps the user name.
    ClientSession::instance()->password.clear();
}

std::string Login::faultMessage(int faultCode, const std::string& connectProblem)
{
    switch (faultCode) {
    case LocalFault::unableToConnect:
        // With the problem "host not found" the message is the fixed text followed by ": host not
        // found"; with an empty problem it is the fixed text alone.
        return connectProblem.empty() ? LocalFault::unableToConnectText
                                      : std::string(LocalFault::unableToConnectText) + ": " + connectProblem;
    case 2:
        return "no response from server";
    case 101:
        return "username or password is incorrect";
    default:
        return "server error";
    }
}

bool Login::readSavedUserName(std::string& name) { return Registry::instance()->readString("username", name); }

void Login::saveUserName(const std::string& name) { Registry::instance()->writeString(name, "username"); }

void Login::setLoginEnabled(bool enabled)
{
    if (loginButton)
        loginButton->setEnabled(enabled);
}

} // namespace vx
