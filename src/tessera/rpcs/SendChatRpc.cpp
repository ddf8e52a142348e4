/*
 * Packs a chat line into a struct of four members for the SendChat call and reports the reply as a
 * bare success or a fault.
 */
#include "tessera/rpcs/SendChatRpc.h"

#include "tessera/ValueTables.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SendChatRpc::SendChatRpc(
    std::shared_ptr<TesseraReceiver> listenerToTell, int roomId, int target, int targetId, const std::string& message)
    : Rpc(std::move(listenerToTell)), roomId(roomId), target(target), targetId(targetId), message(message)
{
}

void SendChatRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addInt(request, "roomId", roomId);
    // The number is turned into its text here, so the request never carries the raw target.
    addString(request, "target", chatTargetText(target));
    addInt(request, "targetId", targetId);
    // Base64 keeps characters such as < and & out of the XML; ReceiveChatPush reads its message as
    // base64 too.
    addBytes(request, "message", message);
    writeMethodCall(out, reqid, "SendChat", request);
}

bool SendChatRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body, reportOnly(listener, &TesseraReceiver::onSendChat), faultTo(&TesseraReceiver::onSendChatError));
}

CallKind SendChatRpc::callKind() const { return CallKind::free(); }

} // namespace vx
