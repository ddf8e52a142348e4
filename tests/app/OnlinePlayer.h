#pragma once

// The player of the online client (ClientPlayer's input and sight) with the steps every online
// session takes: the login page filled in and sent, the home screen, a game joined from the
// resume page. Waits give the server's thread a moment between passes; every wait is bounded in
// passes and in real time.

#include "ClientPlayer.h"

#include "app/screens/Home2.h"
#include "app/screens/Login.h"
#include "app/screens/Resume.h"
#include "app/screens/ResumeBtn.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vx::test {

class OnlinePlayer : public ClientPlayer {
public:
    using ClientPlayer::ClientPlayer;

    // Passes until the condition holds, half a millisecond of real time after each for the
    // server's replies. While a connection is being made the clock is held and the pause is
    // longer: a TLS handshake (the first loads the trust store) takes real time, which frames on
    // the manual clock would outrun into its time-out.
    template <class Condition>
    bool waitUntil(Condition condition, int maxPasses = 600)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int i = 0; i < maxPasses && std::chrono::steady_clock::now() < deadline; ++i) {
            if (condition())
                return true;
            const auto& conductor = run().client->conductor;
            const bool connecting = conductor && conductor->state == TesseraConductor::stateConnecting;
            if (!pass(connecting ? 0 : 33000))
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(connecting ? 20000 : 500));
        }
        return condition();
    }

    // The top page when it is of the class and shown.
    template <class T>
    static std::shared_ptr<T> topPage()
    {
        const auto& pages = MenuStack::instance()->pages();
        const auto page = pages.empty() ? nullptr : std::dynamic_pointer_cast<T>(pages.back());
        return page && page->isShownInTree() ? page : nullptr;
    }
    static bool homeShown() { return topPage<Home2>() != nullptr; }
    static bool loginShown() { return topPage<Login>() != nullptr; }
    // The message boxes on screen, by their text.
    static std::vector<std::string> messages()
    {
        std::vector<std::string> texts;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (const auto box = std::dynamic_pointer_cast<MessageDialog>(window);
                box && box->isShownInTree() && !box->removeOnClose && box->text)
                texts.push_back(box->text->text);
        return texts;
    }

    // The name and password typed into the login page's boxes and "Login" clicked; false when a
    // box or the button was not under the pointer.
    bool logIn(const std::string& name, const std::string& password)
    {
        return typeInto("login/username", name) && typeInto("login/password", password) && click("login/login");
    }
    // The resume page opened and its first game row clicked: the row's game id, 0 when there
    // was no row to click.
    int joinFromTheResumePage()
    {
        if (!click("home/menu/resumeBtn"))
            return 0;
        std::shared_ptr<ResumeBtn> row;
        const bool found = waitUntil([&] {
            const auto page = topPage<Home2>();
            row = page && page->resume && !page->resume->rows.empty() ? page->resume->rows.front() : nullptr;
            return row && !row->isTournament && row->isShownInTree();
        });
        return found && click(row) ? row->id : 0;
    }
};

} // namespace vx::test
