#include "app/screens/ImChatControl.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/ChatDispatcher.h"
#include "brask/ui/WindowCommandType.h"
#include "brask/ui/WindowManager.h"
#include "tessera/rpcs/LeaveChatRpc.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ImChatControl)

ImChatControl::ImChatControl(const ImChatControl& other)
    : Window(other)
    , has_slots()
    , chat(other.chat)
    , joined(other.joined)
{
}

ImChatControl::~ImChatControl()
{
    leaveRoom();
}

std::shared_ptr<ImChatControl> ImChatControl::open(const std::string& definition)
{
    std::shared_ptr<ImChatControl> window;
    if (!PersistableFactory::instance()->restore(definition, window) || !window) {
        Trace::print("unable to open chat window %s", definition.c_str());
        return nullptr;
    }
    window->layer = WindowLayer::system;
    WindowManager::instance()->addWindow(false, window);
    return window;
}

void ImChatControl::leaveRoom()
{
    if (!joined)
        return;
    joined = false;
    const ChatClient* view = chatView();
    const std::shared_ptr<ChatDispatcher>& dispatcher = ChatDispatcher::instance();
    if (view && dispatcher)
        dispatcher->send(std::make_shared<LeaveChatRpc>(nullptr, view->roomId()));
}

bool ImChatControl::onRestored()
{
    findDescendant("chat", chat);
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
