#pragma once

#include "brask/ui/ChatClient.h"
#include "brask/ui/EditBox.h"
#include "brask/ui/HasSlots.h"
#include "brask/ui/Window.h"

#include <memory>

namespace vx {

// The one-line chat entry of a running game, restored from "ui/chatbox": a backdrop and an edit
// box. It shows no messages itself (the game log does); Enter sends the typed line to the room
// view it was given and closes the box, Escape closes it without sending.
class ChatBox : public Window, public has_slots {
    VX_PERSISTABLE(ChatBox)

public:
    static constexpr const char* definitionName = "ui/chatbox";

    static void bindFields(ObjectBinder<ChatBox>& b);

    ChatBox() = default;
    // Shares the backdrop and the edit box, and sends to the same room view.
    ChatBox(const ChatBox& other);

    // Adds the backdrop and the edit box as the last children and connects to the edit box;
    // false, with a trace line, when the definition lacks either.
    bool onRestored() override;
    // The focus goes to the edit box, where the typing happens.
    void setWantsFocus(bool wants) override;

    // Sends the edit box's text to the room view (dropped without one, or when empty), then
    // closes the box.
    void send();

    // The room view lines are sent through; not owned: the game log may go first.
    std::weak_ptr<ChatClient> client;
    std::shared_ptr<Window> background;
    std::shared_ptr<EditBox> editBox;
};

} // namespace vx
