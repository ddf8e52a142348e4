#include "app/screens/ImChatControl.h"

#include "app/screens/ChatControl.h"
#include "tessera/rpcs/LeaveChatRpc.h"
#include "ui/ChatDispatcher.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ImChatControl)
VX_REGISTER_PERSISTABLE(ImChatControl)

ImChatControl::ImChatControl(const ImChatControl& other)
    : Window(other)
    , has_slots()
    , chat(other.chat)
    , title(other.title)
    , joined(other.joined)
{
}

ImChatControl::~ImChatControl()
{
    leaveRoom();
}

void ImChatControl::leaveRoom()
{
    if (!joined)
        return;
    joined = false;
    const ChatClient* view = chatView();
    const std::shared_ptr<ChatDispatcher>& dispatcher = ChatDispatcher::instance();
    // At exit the connection may be gone before the window: there is no room left to leave.
    if (view && dispatcher && dispatcher->hasConnection())
        dispatcher->send(std::make_shared<LeaveChatRpc>(nullptr, view->roomId()));
}

bool ImChatControl::onRestored()
{
    chat.reset();
    findDescendant("chat", chat);
    title.reset();
    findChild("title", title);
    // Signals add a connection at every connect: only the first restore connects.
    if (const auto view = std::dynamic_pointer_cast<ChatControl>(chat); view && !isRestored()) {
        view->partnerName.connect(this, &ImChatControl::setName);
        view->attention.connect(this, &ImChatControl::forwardAttention);
    }
    return Window::onRestored();
}

void ImChatControl::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "minimize") {
        // Hidden but still in the room; its task shows it again.
        clearPendingEvents();
        timers.clear();
        executeEvent("close");
        return;
    }
    if (type == WindowCommandType::click && childName == "kill") {
        leaveRoom();
        close();
    }
    Window::onCommand(type, childName);
}

} // namespace vx
