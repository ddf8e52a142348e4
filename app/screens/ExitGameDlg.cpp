#include "app/screens/ExitGameDlg.h"

#include "brask/InputEvent.h"
#include "ui/DialogKeys.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ExitGameDlg)
VX_REGISTER_PERSISTABLE(ExitGameDlg)

void ExitGameDlg::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "permanently") {
        leavePermanently();
        close();
    } else if (type == WindowCommandType::click && childName == "temporarily") {
        leaveTemporarily();
        close();
    } else if (type == WindowCommandType::click && childName == "cancel") {
        close();
    } else {
        Window::onCommand(type, childName);
    }
}

bool ExitGameDlg::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter) {
        leavePermanently();
        close();
    }
    return true;
}

} // namespace vx
