#pragma once

#include "ui/ChatClient.h"
#include "ui/ComboBox.h"
#include "ui/EditBox.h"
#include "brask/HasSlots.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The one-line chat entry of a running game, restored from "ui/chatbox": a backdrop, the channel
// choice ("team" for the own team, anything else everybody) and an edit box. It shows no
// messages itself (the game log does); Enter sends the typed line through the room view it was
// given and closes the box, Escape closes it without sending. The channel chosen last is kept for
// the next box.
class ChatBox : public Window, public has_slots {
    VX_PERSISTABLE(ChatBox)

public:
    static constexpr const char* definitionName = "ui/chatbox";

    static void bindFields(ObjectBinder<ChatBox>& b);

    ChatBox() = default;
    // Shares the backdrop, the channel choice and the edit box, and sends to the same room view.
    ChatBox(const ChatBox& other);

    // Adds the backdrop, the channel choice and the edit box as the last children, connects to
    // them and preselects the channel chosen last (a name the choice lacks leaves its default);
    // false, with a trace line, when the definition lacks one of them.
    bool onRestored() override;
    // The focus goes to the edit box, where the typing happens.
    void setWantsFocus(bool wants) override;

    // Sends the edit box's text through the room view (dropped without one; an empty text is
    // never sent), plain text to the team when the channel is exactly "team", else to everybody;
    // then closes the box.
    void send();
    // Keeps the channel now chosen for the boxes to come.
    void rememberChannel();
    // The text of the channel choice's current choice; empty when there is none.
    std::string currentChannel() const;

    // The room view lines are sent through; not owned: the game log may go first.
    std::weak_ptr<ChatClient> client;
    std::shared_ptr<Window> background;
    std::shared_ptr<ComboBox> channel;
    std::shared_ptr<EditBox> editBox;
};

} // namespace vx
