#pragma once

#include "ui/ChatClient.h"
#include "brask/HasSlots.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The floating window of one chat room on the task bar ("ui/taskbar/imchat"): it holds the room's
// chat view as its child "chat", is named after the other member of the room, can be minimised
// (hidden, still in the room) or killed (the room left, the window closed for good). Whoever opens it and joins the room sets `joined`, so that
// the window leaves the room exactly once, on "kill" or when it goes.
class ImChatControl : public Window, public has_slots {
    VX_PERSISTABLE(ImChatControl)

public:
    static constexpr const char* definitionName = "ui/taskbar/imchat";

    template <BinderOf<ImChatControl> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    ImChatControl() = default;
    ImChatControl(const ImChatControl& other);
    ~ImChatControl() override;

    // The room's chat view; null when the definition has no "chat" child that is one.
    ChatClient* chatView() const { return dynamic_cast<ChatClient*>(chat.get()); }
    // Sends "LeaveChat" for the chat view's room when joined, and clears the flag. Nothing is
    // sent once the connection is gone (a window destroyed at exit).
    void leaveRoom();
    // The window takes the name of the room's other member, which its tab and its title show.
    void setName(const std::string& newName)
    {
        name = newName;
        setTitle(newName);
    }
    // The text of the header's "title", when the definition has one.
    void setTitle(const std::string& text)
    {
        if (title)
            title->setText(text);
    }
    // The chat view's requests for attention become the window's own, which its tab hears.
    void forwardAttention() { attention.emit(); }

    // Finds "chat" and "title" and, on the first restore, follows its partner's name and attention requests.
    bool onRestored() override;
    void onCommand(int type, const std::string& childName) override;

    std::shared_ptr<Window> chat;
    std::shared_ptr<TextControl> title;
    bool joined = false;
};

} // namespace vx
