/*
 * Sends LaunchLobby with no parameters and tells the listener of success or a fault, without a
 * value from the reply.
 */
#include "tessera/rpcs/LaunchLobbyRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

#include <utility>

namespace vx {

LaunchLobbyRpc::LaunchLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, std::string lobbyName)
    : Rpc(std::move(listenerToTell)), lobbyName(std::move(lobbyName))
{
}

void LaunchLobbyRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "LaunchLobby", noParams());
}

bool LaunchLobbyRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(
        body, reportOnly(listener, &TesseraReceiver::onLaunchLobby), faultTo(&TesseraReceiver::onLaunchLobbyError));
}

// Static, so the kind can be had from a name without building a call. callKind goes through it,
// which keeps both on the same flight.
CallKind LaunchLobbyRpc::kindOf(const std::string& lobbyName) { return CallKind::held(CallFlight{"LaunchLobby", lobbyName}, "LaunchLobby"); }

CallKind LaunchLobbyRpc::callKind() const { return kindOf(lobbyName); }

} // namespace vx
