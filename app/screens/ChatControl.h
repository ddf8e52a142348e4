#pragma once

#include "ui/ChatClient.h"
#include "ui/ChatLog.h"
#include "ui/EditBox.h"
#include "brask/HasSlots.h"
#include "ui/ListView.h"
#include "brask/Signal.h"
#include "ui/Window.h"

#include <memory>
#include <string>

namespace vx {

// The chat panel of one room ("ui/chat/chatControl", embedded by the lobby, the tournament page
// and the chat windows): an edit box to type into, the room's log and its member list. It is the
// room's chat view: its host picks the room with setRoomId (joining and leaving the room on the
// server is the host's business), and the chat dispatcher hands it what arrives for that room.
// What the player types is sent, never echoed: a line shows when the room sends it back.
class ChatControl : public Window, public ChatClient, public has_slots {
    VX_PERSISTABLE(ChatControl)

public:
    static constexpr const char* definitionName = "ui/chat/chatControl";

    static void bindFields(ObjectBinder<ChatControl>& b);

    ChatControl() = default;
    // Has the members and the room id and shares the children; registered with no dispatcher.
    ChatControl(const ChatControl& other);

    // Adds the children (the log first, behind the others) and connects to the edit box and the
    // member list; false, with a trace line, when the definition lacks one of them.
    bool onRestored() override;

    // "name: text" in the target's colour (white, green for the team, magenta for a private
    // message, white for anything else); a sender who is neither a member nor the local player
    // is dropped. `attention` in both cases.
    void onChatMessage(int playerId, ChatTarget kind, const std::string& text) override;
    // In yellow.
    void onSystemLine(const std::string& text) override;
    // The panel becomes the room's only view, and leaves the room it showed before.
    void setRoomId(int id) override;
    void onMembersChanged() override { rebuildPlayerList(); }

    // One row per member by ascending id, keyed by the id; then partnerName with the first member
    // who is not the local player, when there is one; then `attention`.
    void rebuildPlayerList();
    // Opens the awards dialog of the player on the system layer and asks for the player's
    // statistics; nothing for an id of 0 or below.
    virtual void showAwards(int playerId);
    // Runs the typed line (plain text to the whole room) and empties the edit box, also after an
    // invalid command.
    void sendLine();
    // The edit box lets go of the focus (and hides its caret).
    void dropEditFocus();

    // The first member other than the local player, for the window that hosts a two-person chat.
    signal1<const std::string&> partnerName;

    std::shared_ptr<EditBox> edit;
    std::shared_ptr<ChatLog> chatLog;
    std::shared_ptr<ListView> players;
};

} // namespace vx
