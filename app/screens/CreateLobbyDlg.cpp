#include "app/screens/CreateLobbyDlg.h"

#include "app/GameApp.h"
#include "app/screens/WindowReceiver.h"
#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/CreateLobbyRpc.h"
#include "tessera/rpcs/JoinLobbyRpc.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CreateLobbyDlg)
VX_REGISTER_PERSISTABLE(CreateLobbyDlg)

void CreateLobbyDlg::bindFields(ObjectBinder<CreateLobbyDlg>& b)
{
    b.bind("gameName", &CreateLobbyDlg::gameName)
        .bind("join", &CreateLobbyDlg::joinButton)
        .bind("create", &CreateLobbyDlg::createButton)
        .bind("cancel", &CreateLobbyDlg::cancelButton)
        .bind("coop", &CreateLobbyDlg::coop)
        .base<Window>();
}

bool CreateLobbyDlg::onRestored()
{
    // Set up once: a second restore of the same dialog leaves Enter connected once.
    if (isRestored())
        return true;
    addChild(false, gameName);
    // The buttons among the children take the place of whatever the keys held.
    for (auto [buttonName, button] : {std::pair{"join", &joinButton}, std::pair{"create", &createButton},
             std::pair{"cancel", &cancelButton}}) {
        std::shared_ptr<TextWindowButton> found;
        if (findChild(buttonName, found) && found)
            *button = found;
        else if (*button)
            addChild(false, *button);
    }
    if (gameName)
        gameName->enterPressed.connect(this, &CreateLobbyDlg::joinByName);
    return Window::onRestored();
}

void CreateLobbyDlg::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "join") {
            join();
            return;
        }
        if (commandName == "create") {
            create();
            return;
        }
        if (commandName == "cancel") {
            close();
            return;
        }
    }
    Window::onCommand(type, commandName);
}

void CreateLobbyDlg::join() { sendRequest(std::make_shared<JoinLobbyRpc>(windowReceiver(*this), typedName())); }

void CreateLobbyDlg::create()
{
    sendRequest(std::make_shared<CreateLobbyRpc>(windowReceiver(*this), typedName(), coop));
}

void CreateLobbyDlg::joinByName() { join(); }

void CreateLobbyDlg::onJoinLobby(int chatRoomId)
{
    setButtonsEnabled(true);
    const std::string lobbyName = typedName();
    lobbyJoined.emit(chatRoomId, lobbyName);
    close();
}

void CreateLobbyDlg::onCreateLobby(int chatRoomId, bool isCoop)
{
    setButtonsEnabled(true);
    const std::string lobbyName = typedName();
    lobbyCreated.emit(chatRoomId, isCoop, lobbyName);
    close();
}

// A refusal is said with the server's reason: a taken name and a lost click look alike otherwise.
void CreateLobbyDlg::onJoinLobbyError(int faultCode, const std::string& faultString)
{
    Trace::print("error joining lobby[%d]: %s", faultCode, faultString.c_str());
    setButtonsEnabled(true);
    showMessageDialog(messagekind::ok, "The lobby could not be joined (" + faultString + ").", true, WindowScope::session());
}

void CreateLobbyDlg::onCreateLobbyError(int faultCode, const std::string& faultString)
{
    Trace::print("error creating lobby[%d]: %s", faultCode, faultString.c_str());
    setButtonsEnabled(true);
    showMessageDialog(messagekind::ok, "The lobby could not be created (" + faultString + ").", true, WindowScope::session());
}

bool CreateLobbyDlg::sendRequest(const std::shared_ptr<Rpc>& call)
{
    // The name box stays live while a request is open (Enter): a second request would make a
    // second lobby.
    if (waiting)
        return false;
    if (!call->listener) {
        Trace::print("the lobby dialog sends its requests only once it is open");
        return false;
    }
    // Disabled first: a request the connection refuses at once is answered inside send.
    setButtonsEnabled(false);
    GameApp* app = GameApp::instance();
    if (app == nullptr || !app->conductor || !app->conductor->send(call, false)) {
        Trace::print("unable to send the lobby request");
        setButtonsEnabled(true);
        return false;
    }
    return true;
}

void CreateLobbyDlg::setButtonsEnabled(bool enabled)
{
    waiting = !enabled;
    for (const auto& button : {joinButton, createButton, cancelButton})
        if (button)
            button->setEnabled(enabled);
}

} // namespace vx
