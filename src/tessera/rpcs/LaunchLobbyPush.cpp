#include "tessera/rpcs/LaunchLobbyPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string LaunchLobbyPush::name() const { return "LaunchLobby"; }

void LaunchLobbyPush::parse(const XmlNode& root)
{
    int32_t value = 0;
    if (readInt(replyValue(root), value))
        tell(receiver, &TesseraReceiver::onLaunchLobbyPush, value);
}

} // namespace vx
