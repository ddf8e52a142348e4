/*
 * Sends a tournament id as a LeaveTournament call and tells the listener that it succeeded or
 * failed, keeping nothing from the reply.
 */
#include "tessera/rpcs/LeaveTournamentRpc.h"

#include "tessera/SharedFlights.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LeaveTournamentRpc::LeaveTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId)
    : Rpc(std::move(listenerToTell)), tournamentId(tournamentId)
{
}

void LeaveTournamentRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "LeaveTournament", XmlInt(tournamentId));
}

bool LeaveTournamentRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onLeaveTournament),
        faultTo(&TesseraReceiver::onLeaveTournamentError));
}

// The flight is derived from the tournament id by sharedflights, not from this call's name, so the
// same flight can be asked for elsewhere with the id alone.
CallKind LeaveTournamentRpc::kindOf(int tournamentId) { return CallKind::held(sharedflights::tournament(tournamentId), "LeaveTournament"); }

CallKind LeaveTournamentRpc::callKind() const { return kindOf(tournamentId); }

} // namespace vx
