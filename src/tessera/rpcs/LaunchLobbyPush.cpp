/*
 * Passes the one integer of a LaunchLobby push to the receiver; if it does not read, nobody is
 * told.
 */
#include "tessera/rpcs/LaunchLobbyPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string LaunchLobbyPush::name() const { return "LaunchLobby"; }

bool LaunchLobbyPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (!readInt(replyValue(root), value))
        return false;
    tell(receiver, &TesseraReceiver::onLaunchLobbyPush, value);
    return true;
}

} // namespace vx
