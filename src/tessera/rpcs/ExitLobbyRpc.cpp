/*
 * Asks to leave the lobby with a call that has no parameters. The request names no lobby, and the
 * reply is reported to the listener as success or fault without storing anything in the call.
 */
#include "tessera/rpcs/ExitLobbyRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

ExitLobbyRpc::ExitLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell)) { }

void ExitLobbyRpc::writeRequest(std::string& out, int reqid) { writeMethodCall(out, reqid, "ExitLobby", noParams()); }

bool ExitLobbyRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(
        body, reportOnly(listener, &TesseraReceiver::onExitLobby), faultTo(&TesseraReceiver::onExitLobbyError));
}

CallKind ExitLobbyRpc::callKind() const { return CallKind::free(); }

} // namespace vx
