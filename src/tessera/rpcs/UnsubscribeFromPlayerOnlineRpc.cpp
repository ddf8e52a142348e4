/*
 * Sends a call without parameters to stop the pushes and turns the reply into a success or fault
 * operation on the listener.
 */
#include "tessera/rpcs/UnsubscribeFromPlayerOnlineRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

UnsubscribeFromPlayerOnlineRpc::UnsubscribeFromPlayerOnlineRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void UnsubscribeFromPlayerOnlineRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "UnsubscribeFromPlayerOnline", noParams());
}

bool UnsubscribeFromPlayerOnlineRpc::parseResponse(const std::string& body)
{
    // A listener that also leaves games cannot tell the two outcomes apart here, because both
    // calls report through the same pair of operations.
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onUnsubscribeFromGame),
        faultTo(&TesseraReceiver::onUnsubscribeFromGameError));
}

CallKind UnsubscribeFromPlayerOnlineRpc::callKind() const { return CallKind::free(); }

} // namespace vx
