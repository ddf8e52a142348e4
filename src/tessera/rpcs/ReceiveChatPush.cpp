#include "tessera/rpcs/ReceiveChatPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string ReceiveChatPush::name() const { return "ReceiveChat"; }

bool ReceiveChatPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    int32_t playerId = 0;
    int32_t roomId = 0;
    std::string targetText;
    std::string message;
    if (!(memberInt(value, "playerId", playerId) && memberInt(value, "roomId", roomId) &&
            memberString(value, "target", targetText) && readBytes(memberNode(value, "message"), message)))
        return false;
    // A target outside the table is shown to all, like the targets the client writes.
    ChatTarget target = ChatTarget::All;
    toChatTarget(targetText, target);
    tell(receiver, &TesseraReceiver::onReceiveChat, roomId, playerId, target, message);
    return true;
}

} // namespace vx
