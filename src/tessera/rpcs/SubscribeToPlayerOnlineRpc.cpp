/*
 * Writes a SubscribeToPlayerOnline call without parameters and tells the listener of its success
 * or its fault.
 */
#include "tessera/rpcs/SubscribeToPlayerOnlineRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubscribeToPlayerOnlineRpc::SubscribeToPlayerOnlineRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void SubscribeToPlayerOnlineRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "SubscribeToPlayerOnline", noParams());
}

bool SubscribeToPlayerOnlineRpc::parseResponse(const std::string& body)
{
    // The reader from reportOnly refers to this object's listener without sharing its ownership,
    // so it must not outlive the object.
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onSubscribeToPlayerOnline),
        faultTo(&TesseraReceiver::onSubscribeToPlayerOnlineError));
}

CallKind SubscribeToPlayerOnlineRpc::callKind() const { return CallKind::free(); }

} // namespace vx
