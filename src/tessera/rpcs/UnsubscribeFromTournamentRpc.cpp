/*
 * Sends a call without parameters and reports the reply to the listener as a success or a fault.
 */
#include "tessera/rpcs/UnsubscribeFromTournamentRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

UnsubscribeFromTournamentRpc::UnsubscribeFromTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void UnsubscribeFromTournamentRpc::writeRequest(std::string& out, int reqid)
{
    // Unlike the game and sit-and-go calls, this one sends no id, so the request itself does not
    // say which tournament is meant.
    writeMethodCall(out, reqid, "UnsubscribeFromTournament", noParams());
}

bool UnsubscribeFromTournamentRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(body, reportOnly(listener, &TesseraReceiver::onUnsubscribeFromTournament),
        faultTo(&TesseraReceiver::onUnsubscribeFromTournamentError));
}

CallKind UnsubscribeFromTournamentRpc::callKind() const { return CallKind::free(); }

} // namespace vx
