/*
 * Sends the room id as the one parameter of a LeaveChat call and reads the reply as a single
 * integer into value for onLeaveChat. A fault is routed to onLeaveChatError and brings no value.
 */
#include "tessera/rpcs/LeaveChatRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LeaveChatRpc::LeaveChatRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int roomId)
    : Rpc(std::move(listenerToTell)), roomId(roomId)
{
}

void LeaveChatRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "LeaveChat", XmlInt(roomId));
}

bool LeaveChatRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(body, readIntReply(value, listener, &TesseraReceiver::onLeaveChat),
        faultTo(&TesseraReceiver::onLeaveChatError));
}

CallKind LeaveChatRpc::callKind() const { return CallKind::free(); }

} // namespace vx
