/*
 * Ties two descendants of the window to code by name: onRestored() looks up the status line that
 * the text methods work on, and onCommand() turns a click on "quit" into a quit request.
 */
#include "app/screens/ReconnectDialog.h"

#include "app/GameApp.h"
#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

#include <memory>

namespace vx {

VX_DEFINE_PERSISTABLE(ReconnectDialog)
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

void ReconnectDialog::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "quit") {
        if (GameApp* app = GameApp::instance())
            app->requestQuit();
        else
            Trace::print("reconnect dialog: no application to quit");
        return;
    }
    Window::onCommand(type, commandName);
}

bool ReconnectDialog::onRestored()
{
    std::shared_ptr<Window> found;
    if (findDescendant("status", found)) {
        // The cast leaves status null when the child is of another type, so setStatusText() only
        // traces and statusText() returns an empty string.
        status = std::dynamic_pointer_cast<TextControlDr>(found);
        if (!status)
            Trace::print("reconnect dialog %s: \"status\" is not a TextControlDr", name.c_str());
    } else {
        Trace::print("reconnect dialog %s has no \"status\" text", name.c_str());
    }
    std::shared_ptr<Window> quit;
    // Looked up only for the trace: onCommand() knows the button by its command name, so no
    // pointer is kept.
    if (!findDescendant("quit", quit))
        Trace::print("reconnect dialog %s has no \"quit\" button", name.c_str());
    return Window::onRestored();
}

} // namespace vx
