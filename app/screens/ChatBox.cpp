#include "app/screens/ChatBox.h"

#include "app/game/GameFlowState.h"
#include "brask/Trace.h"

#include <utility>

namespace vx {

VX_DEFINE_PERSISTABLE(ChatBox)
VX_REGISTER_PERSISTABLE(ChatBox)

void ChatBox::bindFields(ObjectBinder<ChatBox>& b)
{
    b.bind("background", &ChatBox::background)
        .bind("channel", &ChatBox::channel)
        .bind("editBox", &ChatBox::editBox)
        .base<Window>();
}

ChatBox::ChatBox(const ChatBox& other)
    : Window(other)
    , has_slots()
    , client(other.client)
    , background(other.background)
    , channel(other.channel)
    , editBox(other.editBox)
{
}

bool ChatBox::onRestored()
{
    for (const auto& [key, missing] : {std::pair{"background", !background}, std::pair{"channel", !channel},
             std::pair{"editBox", !editBox}}) {
        if (missing) {
            Trace::print("chat box %s has no %s", name.c_str(), key);
            return false;
        }
    }
    addChild(false, background);
    addChild(false, channel);
    addChild(false, editBox);
    editBox->enterPressed.connect(this, &ChatBox::send);
    editBox->escapePressed.connect(this, &Window::close);
    channel->selectionChanged.connect(this, &ChatBox::rememberChannel);
    const std::string& last = GameFlowState::instance()->lastChatChannel;
    if (!last.empty())
        channel->selectChoice(last);
    return Window::onRestored();
}

void ChatBox::setWantsFocus(bool wants)
{
    if (editBox)
        editBox->setWantsFocus(wants);
}

std::string ChatBox::currentChannel() const
{
    if (!channel || channel->currentIndex < 0 || static_cast<size_t>(channel->currentIndex) >= channel->choices.size())
        return {};
    return channel->choices[static_cast<size_t>(channel->currentIndex)];
}

void ChatBox::send()
{
    // Keys typed before the window manager lets go of the closing box still reach its edit box:
    // a second Enter must not send the line again.
    if (removeOnClose)
        return;
    // The game may have ended while the box was open: its log is gone and the line with it.
    const std::shared_ptr<ChatClient> room = client.lock();
    if (room && editBox)
        room->runCommand(editBox->text, currentChannel() == "team");
    close();
}

void ChatBox::rememberChannel()
{
    GameFlowState::instance()->lastChatChannel = currentChannel();
}

} // namespace vx
