#include "tessera/rpcs/LaunchLobbyRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LaunchLobbyRpc::LaunchLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell)) { }

void LaunchLobbyRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "LaunchLobby", noParams());
}

bool LaunchLobbyRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(
        body, reportOnly(listener, &TesseraReceiver::onLaunchLobby), faultTo(&TesseraReceiver::onLaunchLobbyError));
}

} // namespace vx
