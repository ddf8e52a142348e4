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

CallFlight SubscribeToSitngoRpc::flightOf(int sitngoId) { return {"SubscribeToSitngo", std::to_string(sitngoId)}; }

std::optional<CallFlight> SubscribeToSitngoRpc::flight() const { return flightOf(sitngoId); }

} // namespace vx
