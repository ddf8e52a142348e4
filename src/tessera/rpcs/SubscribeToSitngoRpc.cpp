/*
 * Sends a sit-and-go id as a bare int and reports a plain success or a fault. Its call kind is
 * held under that id, while the other Subscribe calls are free.
 */
#include "tessera/rpcs/SubscribeToSitngoRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubscribeToSitngoRpc::SubscribeToSitngoRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int sitngoId)
    : Rpc(std::move(listenerToTell)), sitngoId(sitngoId)
{
}

void SubscribeToSitngoRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "SubscribeToSitngo", XmlInt(sitngoId));
}

bool SubscribeToSitngoRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onSubscribeToSitngo),
        faultTo(&TesseraReceiver::onSubscribeToSitngoError));
}

// Room 7 gives the flight {"SubscribeToSitngo", "7"}: equal for a repeated call, different for
// another room.
CallKind SubscribeToSitngoRpc::kindOf(int sitngoId) { return CallKind::held(CallFlight{"SubscribeToSitngo", std::to_string(sitngoId)}, "SubscribeToSitngo"); }

CallKind SubscribeToSitngoRpc::callKind() const { return kindOf(sitngoId); }

} // namespace vx
