/*
 * Reads a room id, a change kind and a player list from the push and hands them to the receiver in
 * one call. A missing id, an unknown kind or an unreadable list refuses the push before anything
 * is told.
 */
#include "tessera/rpcs/ChatDeltaPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

#include <vector>

namespace vx {

std::string ChatDeltaPush::name() const { return "ChatDelta"; }

bool ChatDeltaPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    int32_t roomId = 0;
    std::string typeText;
    ChatDeltaKind type = ChatDeltaKind::State;
    if (!(memberInt(value, "roomId", roomId) && memberString(value, "type", typeText) &&
            toChatDeltaKind(typeText, type)))
        return false;
    const XmlNode* list = memberNode(value, "players");
    int count = 0;
    if (!readList(list, count))
        return false;
    std::vector<ChatMemberEntry> members;
    for (int i = 0; i < count; ++i) {
        ChatMemberEntry member;
        // The first unreadable entry ends the list but not the push: if the third of five fails,
        // the receiver gets the first two and parse still answers true.
        if (!readChatMemberEntry(list->at(i), member))
            break;
        members.push_back(std::move(member));
    }
    tell(receiver, &TesseraReceiver::onChatDelta, roomId, type, members);
    return true;
}

} // namespace vx
