/*
 * Passes the one integer of an OverclockStarted push to the receiver; if it does not read, nobody
 * is told.
 */
#include "tessera/rpcs/OverclockStartedPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string OverclockStartedPush::name() const { return "OverclockStarted"; }

bool OverclockStartedPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onOverclockStarted, value);
    return true;
}

} // namespace vx
