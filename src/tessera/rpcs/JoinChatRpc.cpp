/*
 * Sends the room id as the one parameter of a JoinChat call and reads the reply as a single
 * integer into value for onJoinChat. A fault is routed to onJoinChatError instead.
 */
#include "tessera/rpcs/JoinChatRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

JoinChatRpc::JoinChatRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int roomId)
    : Rpc(std::move(listenerToTell)), roomId(roomId)
{
}

void JoinChatRpc::writeRequest(std::string& out, int reqid) { writeMethodCall(out, reqid, "JoinChat", XmlInt(roomId)); }

bool JoinChatRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(
        body, readIntReply(value, listener, &TesseraReceiver::onJoinChat), faultTo(&TesseraReceiver::onJoinChatError));
}

CallKind JoinChatRpc::callKind() const { return CallKind::free(); }

} // namespace vx
