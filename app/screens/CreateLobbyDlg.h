#pragma once

#include "ui/EditBox.h"
#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "ui/TextWindowButton.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

class Rpc;

// Asks for the name of a private game and joins the lobby of that name or creates one under it
// ("ui/lobby/createLobbyDlg"; "ui/lobby/createCoopLobbyDlg" creates co-operative lobbies). A
// success is reported through lobbyJoined or lobbyCreated, with the name as typed, and closes the
// dialog; whoever opened it opens the lobby. While a request is open the three buttons are
// disabled and Enter in the name box does nothing, so one name never makes two requests.
class CreateLobbyDlg : public Window, public has_slots {
    VX_PERSISTABLE(CreateLobbyDlg)

public:
    static constexpr const char* definitionName = "ui/lobby/createLobbyDlg";
    static constexpr const char* coopDefinitionName = "ui/lobby/createCoopLobbyDlg";

    static void bindFields(ObjectBinder<CreateLobbyDlg>& b);

    CreateLobbyDlg() = default;

    // Adds the name box, finds "join", "create" and "cancel" and connects Enter in the box.
    bool onRestored() override;
    // Clicks on "join", "create" and "cancel"; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;

    // "JoinLobby" with the typed name (sent as it is, even empty); nothing while a request is open.
    void join();
    // "CreateLobby" with the typed name and `coop`; nothing while a request is open.
    void create();
    // Enter in the name box: the same as "join".
    void joinByName();

    void onJoinLobby(int chatRoomId) override;
    void onCreateLobby(int chatRoomId, bool isCoop) override;
    // A refused request only enables the buttons again; the typed name stays.
    void onJoinLobbyError(int faultCode, const std::string& faultString) override;
    void onCreateLobbyError(int faultCode, const std::string& faultString) override;

    bool isWaiting() const { return waiting; }

    // chatRoomId, name
    signal2<int, const std::string&> lobbyJoined;
    // chatRoomId, isCoop, name
    signal3<int, bool, const std::string&> lobbyCreated;

    std::shared_ptr<EditBox> gameName;
    std::shared_ptr<TextWindowButton> joinButton;
    std::shared_ptr<TextWindowButton> createButton;
    std::shared_ptr<TextWindowButton> cancelButton;
    bool coop = false;

private:
    // Disables the buttons and hands the call to the application's connection; false, traced,
    // with the buttons enabled again, when it cannot go; false at once while a request is open.
    bool sendRequest(const std::shared_ptr<Rpc>& call);
    void setButtonsEnabled(bool enabled);
    std::string typedName() const { return gameName ? gameName->text : std::string(); }

    bool waiting = false;
};

} // namespace vx
