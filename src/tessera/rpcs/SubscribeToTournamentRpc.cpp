/*
 * Sends a tournament id as a bare int and passes the int of the reply on to the listener.
 */
#include "tessera/rpcs/SubscribeToTournamentRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubscribeToTournamentRpc::SubscribeToTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId)
    : Rpc(std::move(listenerToTell)), tournamentId(tournamentId)
{
}

void SubscribeToTournamentRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "SubscribeToTournament", XmlInt(tournamentId));
}

bool SubscribeToTournamentRpc::parseResponse(const std::string& body)
{
    // readIntReply stores value before it tells the listener, so the field is already current
    // inside onSubscribeToTournament. A reply without an int makes the reader fail untold.
    return parseReply(body, readIntReply(value, listener, &TesseraReceiver::onSubscribeToTournament),
        faultTo(&TesseraReceiver::onSubscribeToTournamentError));
}

CallKind SubscribeToTournamentRpc::callKind() const { return CallKind::free(); }

} // namespace vx
