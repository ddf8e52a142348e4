#pragma once

#include "ui/ButtonControl.h"
#include "ui/EditBox.h"
#include "ui/MenuBase.h"
#include "ui/WindowButton.h"

#include <memory>
#include <string>

namespace vx {

// The first page of the online client ("ui/login"): user name and password, the remember toggle,
// the site's account and password pages, and the exit. A login under way disables "login" until
// its reply; a success opens the task bar and pushes the home screen, a failure says why in an OK
// box. The remembered password lives only in the platform's secret store, and every login that
// does not end in a remembered success deletes it.
class Login : public MenuBase {
    VX_PERSISTABLE(Login)

public:
    static constexpr const char* definitionName = "ui/login";
    static constexpr const char* backgroundName = "ui/main/loginBackground";
    static constexpr const char* homeName = "ui/home2/home";

    static void bindFields(ObjectBinder<Login>& b);

    Login() = default;

    // Fills the stored user name (the focus then starts in the password box), adds the boxes and
    // finds "login" and "rememberPassword".
    bool onRestored() override;
    // Each time the page shows: the remember toggle from the settings, the task bar of an earlier
    // login closed with its windows, the login background.
    void onOpenStart() override;
    void onCommand(int type, const std::string& commandName) override;

    // Sends "Login" with both fields filled (nothing with either empty), connecting first when
    // there is no connection.
    void connectAndLogin();

    void onLogin(int playerId, const std::string& username, int rank, bool superUser, int globalChatRoomId,
        const std::vector<MyGameRecord>& games, const std::vector<TournamentRecord>& tournaments, int bootCampMapId,
        const std::string& webSessionKey) override;
    void onLoginError(int faultCode, const std::string& faultString) override;

    // The stored "username"; false when there is none.
    static bool readSavedUserName(std::string& name);
    static void saveUserName(const std::string& name);
    // The message shown for a login fault; a connection that failed says why when it is known
    // (connectProblem, the connection's own words), "unable to connect to server" alone otherwise.
    static std::string faultMessage(int faultCode, const std::string& connectProblem);

    std::shared_ptr<EditBox> username;
    std::shared_ptr<EditBox> password;
    std::shared_ptr<WindowButton> loginButton;
    std::shared_ptr<ButtonControl> rememberPassword;

private:
    void setLoginEnabled(bool enabled);
    // The OK box with the message, "login" enabled again, the remembered password deleted.
    void loginFailed(const std::string& message);
};

} // namespace vx
