#include "app/screens/ReconnectDialog.h"

#include "brask/Trace.h"

#include <memory>

namespace vx {

VX_REGISTER_PERSISTABLE(ReconnectDialog)

void ReconnectDialog::setStatusText(const std::string& text)
{
    if (status)
        status->text = text;
    else
        Trace::print("reconnect dialog %s has no \"status\" text", name.c_str());
}

std::string ReconnectDialog::statusText() const
{
    return status ? status->text : std::string();
}

bool ReconnectDialog::onRestored()
{
    std::shared_ptr<Window> found;
    if (findDescendant("status", found)) {
        status = std::dynamic_pointer_cast<TextControlDr>(found);
        if (!status)
            Trace::print("reconnect dialog %s: \"status\" is not a TextControlDr", name.c_str());
    } else {
        Trace::print("reconnect dialog %s has no \"status\" text", name.c_str());
    }
    std::shared_ptr<Window> quit;
    if (!findDescendant("quit", quit))
        Trace::print("reconnect dialog %s has no \"quit\" button", name.c_str());
    return Window::onRestored();
}

} // namespace vx
