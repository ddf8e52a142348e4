/*
 * Reads a type number and a text from a ServerMessage body and tells the receiver both, or nothing
 * when either cannot be read.
 */
#include "tessera/rpcs/ServerMessagePush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string ServerMessagePush::name() const { return "ServerMessage"; }

bool ServerMessagePush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    int32_t type = 0;
    std::string message;
    if (!(memberInt(value, "type", type) && memberString(value, "message", message)))
        return false;
    // The type is passed on as it came, with no range check.
    tell(receiver, &TesseraReceiver::onServerMessage, type, message);
    return true;
}

} // namespace vx
