#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/Signal.h"
#include "brask/ui/Window.h"
#include "world/services/InGameDialogs.h"

#include <functional>
#include <memory>
#include <string>

namespace vx {

// A mission dialog of a game in progress ("ui/missiondialogs/..."), restored as this class. Its
// "close" command closes it and fires `closed` once, which the playback waiting on the dialog and
// the client state machine listen to.
class InGameDlg : public Window, public has_slots, public InGameDialog {
    VX_PERSISTABLE(InGameDlg)

public:
    static void bindFields(ObjectBinder<InGameDlg>& b) { b.base<Window>(); }

    InGameDlg() = default;
    // A copy starts without listeners.
    InGameDlg(const InGameDlg& other) : Window(other), has_slots(), InGameDialog() {}

    void onCommand(int type, const std::string& commandName) override;
    void connectClosed(std::function<void()> slot) override;

    // The dialog was closed by the player; fired once.
    signal0 closed;

private:
    bool closedOnce_ = false;
};

} // namespace vx
