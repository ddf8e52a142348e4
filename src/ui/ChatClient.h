#pragma once

#include "tessera/ChatMemberEntry.h"
#include "tessera/ValueTables.h"

#include <map>
#include <string>
#include <vector>

namespace vx {

// A view of one chat room (the social screens' chat window, the game's log): it keeps the room's
// members by player id and the room id, and the chat dispatcher hands it the room's messages and
// membership changes. Views that want the room's traffic register with the dispatcher in their
// setRoomId; a view that goes is unregistered by this destructor. What the player types goes to
// runCommand, which sends it to the room through the dispatcher's connection.
class ChatClient {
public:
    ChatClient() = default;
    // A copy has the members and the room id but is registered nowhere.
    ChatClient(const ChatClient&) = default;
    ChatClient& operator=(const ChatClient&) = delete;
    virtual ~ChatClient();

    // A message of a player of the room.
    virtual void onChatMessage(int playerId, ChatTarget kind, const std::string& text) = 0;
    // A line that did not come from a player.
    virtual void onSystemLine(const std::string& text) = 0;
    // The room's whole member list: replaces the members (their names also become known to
    // PlayerNames, where an id has none yet), shows them, then onMembersChanged.
    virtual void setMembers(const std::vector<ChatMemberEntry>& list);
    // Adds (or renames) a member and shows "<name> joined".
    virtual void onMemberJoined(int playerId, const std::string& name);
    // Removes a member and shows "<name> left"; a player not in the room shows nothing.
    // onMembersChanged in every case.
    virtual void onMemberLeft(int playerId);
    virtual void clearMembers() { members.clear(); }
    virtual void setRoomId(int id) { roomId_ = id; }
    virtual int roomId() const { return roomId_; }
    // Views refresh their member lists here.
    virtual void onMembersChanged() {}

    // The system line "in chat: " and the member names in ascending id order, ", " between.
    void printMembers();
    // The member's name (the session's user name for the logged-in player); false when the
    // player is not in the room.
    bool findMemberName(int playerId, std::string& name) const;
    // The lowest id of a member of exactly that name; false when there is none.
    bool findMemberId(const std::string& name, int& playerId) const;
    // Runs a typed line (parseChatCommand): "/who" lists the members, a tell goes to the member
    // of that name, team mode sends plain lines to the team, else to everybody. A message with an
    // empty text is never sent, and nothing of a sent line is shown here: the room echoes it.
    // An invalid line, or a tell to somebody not in the room, is answered with a system line.
    void runCommand(const std::string& line, bool teamMode);

    std::map<int, std::string> members;

private:
    int roomId_ = 0;
};

} // namespace vx
