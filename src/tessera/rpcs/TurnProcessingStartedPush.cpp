/*
 * Passes the push's single integer to onTurnProcessingStarted; if it cannot be read, parse returns
 * false and the receiver is not told.
 */
#include "tessera/rpcs/TurnProcessingStartedPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string TurnProcessingStartedPush::name() const { return "TurnProcessingStarted"; }

bool TurnProcessingStartedPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onTurnProcessingStarted, value);
    return true;
}

} // namespace vx
