#pragma once

#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The notice shown while the connection to the game server is being re-established, restored
// from "ui/reconnectDlg": the connection manager writes its progress into the child "status";
// "quit" is the player's way out of the program, also in the middle of an attempt.
class ReconnectDialog : public Window {
    VX_PERSISTABLE(ReconnectDialog)

public:
    template <BinderOf<ReconnectDialog> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    ReconnectDialog() = default;

    // The text of "status"; a definition without it shows no text (traced).
    void setStatusText(const std::string& text);
    // The text shown, empty without a "status" child.
    std::string statusText() const;

    // Nothing opened while the connection is down covers it, nor keeps the player from its Quit.
    bool staysInReach() const override { return true; }

    // A click on "quit" asks the application to end after this frame and goes no further; every
    // other command goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Finds "status"; a definition without it is traced.
    bool onRestored() override;

    // The progress line, found after restore.
    std::shared_ptr<TextControlDr> status;
};

} // namespace vx
