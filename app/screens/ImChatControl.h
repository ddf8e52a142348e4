#pragma once

#include "brask/ui/ChatClient.h"
#include "brask/ui/HasSlots.h"
#include "brask/ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The floating window of one chat room on the task bar ("ui/taskbar/imchat"): it holds the room's
// chat view as its child "chat", can be minimised (hidden, still in the room) or killed (the room
// left, the window closed for good). Whoever opens it and joins the room sets `joined`, so that
// the window leaves the room exactly once, on "kill" or when it goes.
class ImChatControl : public Window, public has_slots {
    VX_PERSISTABLE(ImChatControl)

public:
    static constexpr const char* definitionName = "ui/taskbar/imchat";

    static void bindFields(ObjectBinder<ImChatControl>& b) { b.base<Window>(); }

    ImChatControl() = default;
    ImChatControl(const ImChatControl& other);
    ~ImChatControl() override;

    // Restores a chat window definition, puts it on the system layer and adds it to the window
    // manager; empty, traced, when the definition does not restore as an ImChatControl.
    static std::shared_ptr<ImChatControl> open(const std::string& definition);

    // The room's chat view; null when the definition has no "chat" child that is one.
    ChatClient* chatView() const { return dynamic_cast<ChatClient*>(chat.get()); }
    // Sends "LeaveChat" for the chat view's room when joined, and clears the flag.
    void leaveRoom();

    bool onRestored() override;
    void onCommand(int type, const std::string& childName) override;

    std::shared_ptr<Window> chat;
    bool joined = false;
};

} // namespace vx
