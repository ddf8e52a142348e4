/*
 * Asks to join a lobby by sending its name as the one string parameter of JoinLobby. The integer
 * in the reply is read into value and handed to onJoinLobby, while a fault goes to
 * onJoinLobbyError.
 */
#include "tessera/rpcs/JoinLobbyRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

JoinLobbyRpc::JoinLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name)
    : Rpc(std::move(listenerToTell)), name(name)
{
}

void JoinLobbyRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "JoinLobby", XmlString(name));
}

bool JoinLobbyRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(body, readIntReply(value, listener, &TesseraReceiver::onJoinLobby),
        faultTo(&TesseraReceiver::onJoinLobbyError));
}

CallKind JoinLobbyRpc::callKind() const { return CallKind::free(); }

} // namespace vx
