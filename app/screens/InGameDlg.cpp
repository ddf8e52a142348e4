#include "app/screens/InGameDlg.h"

namespace vx {

VX_REGISTER_PERSISTABLE(InGameDlg)

void InGameDlg::onCommand(int type, const std::string& commandName)
{
    if (commandName == "close") {
        close();
        if (!closedOnce_) {
            closedOnce_ = true;
            closed.emit();
        }
        return;
    }
    Window::onCommand(type, commandName);
}

void InGameDlg::connectClosed(std::function<void()> slot)
{
    closed.connect(std::move(slot));
}

} // namespace vx
