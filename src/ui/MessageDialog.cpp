#include "ui/MessageDialog.h"

#include "brask/Trace.h"
#include "ui/DialogKeys.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MessageDialog)
VX_REGISTER_PERSISTABLE(MessageDialog)

void MessageDialog::bindFields(ObjectBinder<MessageDialog>& b)
{
    b.bind("text", &MessageDialog::text).base<Window>();
}

bool MessageDialog::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter) {
        okSignal();
        close();
    }
    return true;
}

void MessageDialog::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "cancel") {
        cancelSignal();
        close();
    } else if (type == WindowCommandType::click && commandName == "ok") {
        okSignal();
        close();
    } else {
        Window::onCommand(type, commandName);
    }
}

bool MessageDialog::onRestored()
{
    if (text)
        addChild(false, text);
    else
        Trace::print("message dialog %s has no text label", name.c_str());
    return Window::onRestored();
}

} // namespace vx
