/*
 * Reads the integer in the push and passes it to the receiver; if readInt fails, parse answers
 * false and tells nobody.
 */
#include "tessera/rpcs/AddedToChatPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string AddedToChatPush::name() const { return "AddedToChat"; }

bool AddedToChatPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onAddedToChat, value);
    return true;
}

} // namespace vx
