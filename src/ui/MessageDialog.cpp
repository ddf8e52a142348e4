/*
 * Turns Enter, or a click on one of two buttons, into a signal and then closes the dialog.
 * Restoring attaches the label, and fitText can then make room for a long message; it measures
 * with the label's current text, font and width, so these must be set before the call.
 */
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

void MessageDialog::fitText()
{
    if (!text || !text->font)
        return;
    // A label 40 high whose text measures 100 gives 60: label and dialog grow by 60. A shorter
    // text shrinks nothing.
    const int32_t extra = text->font->measureText(text->text, text->size.x).y - text->size.y;
    if (extra <= 0)
        return;
    // Taken before the label grows, so children are compared with its old bottom edge.
    const int32_t labelBottom = text->position.y + text->size.y;
    for (const auto& child : getChildren()) {
        if (child != text && child->position.y >= labelBottom) {
            child->position.y += extra;
            child->resetTransform();
        }
    }
    text->size.y += extra;
    text->resetTransform();
    size.y += extra;
    resetTransform();
}

} // namespace vx
