#include "app/screens/ChatBox.h"

#include "brask/Trace.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ChatBox)

void ChatBox::bindFields(ObjectBinder<ChatBox>& b)
{
    b.bind("background", &ChatBox::background).bind("editBox", &ChatBox::editBox).base<Window>();
}

ChatBox::ChatBox(const ChatBox& other)
    : Window(other), has_slots(), client(other.client), background(other.background), editBox(other.editBox)
{
}

bool ChatBox::onRestored()
{
    if (!background || !editBox) {
        Trace::print("chat box %s lacks its %s", name.c_str(), background ? "editBox" : "background");
        return false;
    }
    addChild(false, background);
    addChild(false, editBox);
    editBox->enterPressed.connect(this, &ChatBox::send);
    editBox->escapePressed.connect(this, &Window::close);
    return Window::onRestored();
}

void ChatBox::setWantsFocus(bool wants)
{
    if (editBox)
        editBox->setWantsFocus(wants);
}

void ChatBox::send()
{
    const std::shared_ptr<ChatClient> room = client.lock();
    if (room && editBox && !editBox->text.empty())
        room->runCommand(editBox->text, false);
    close();
}

} // namespace vx
