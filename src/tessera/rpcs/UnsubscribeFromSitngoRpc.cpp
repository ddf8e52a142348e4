/*
 * Sends the id given at construction as the request's one parameter, then turns the reply into
 * either a plain success or a fault on the listener.
 */
#include "tessera/rpcs/UnsubscribeFromSitngoRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

UnsubscribeFromSitngoRpc::UnsubscribeFromSitngoRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int sitngoId)
    : Rpc(std::move(listenerToTell)), sitngoId(sitngoId)
{
}

void UnsubscribeFromSitngoRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "UnsubscribeFromSitngo", XmlInt(sitngoId));
}

bool UnsubscribeFromSitngoRpc::parseResponse(const std::string& body)
{
    // Success reaches the listener without the id, so one with several of these calls open must
    // keep track of them itself.
    return parseReply<echoed>(body, reportOnly(listener, &TesseraReceiver::onUnsubscribeFromSitngo),
        faultTo(&TesseraReceiver::onUnsubscribeFromSitngoError));
}

CallKind UnsubscribeFromSitngoRpc::callKind() const { return CallKind::free(); }

} // namespace vx
