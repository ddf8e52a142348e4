#pragma once

#include "brask/ui/Window.h"

#include <string>

namespace vx {

// The notice shown while the connection to the game server is being re-established, restored
// from "ui/reconnectDlg"; the connection manager writes its progress into the child "status".
class ReconnectDialog : public Window {
    VX_PERSISTABLE(ReconnectDialog)

public:
    static void bindFields(ObjectBinder<ReconnectDialog>& b) { b.base<Window>(); }

    ReconnectDialog() = default;

    // The text of the child "status"; a definition without it shows no text (traced once).
    void setStatusText(const std::string& text);
    // The text shown, empty without a "status" child.
    std::string statusText() const;
};

} // namespace vx
