/*
 * Sends a tournament id as a bare int and reports the check-in as done or failed. Its flight comes
 * from sharedflights and not from the call's own name, as it does in SurrenderRpc.
 */
#include "tessera/rpcs/TournamentCheckInRpc.h"

#include "tessera/SharedFlights.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

TournamentCheckInRpc::TournamentCheckInRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId)
    : Rpc(std::move(listenerToTell)), tournamentId(tournamentId)
{
}

void TournamentCheckInRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "TournamentCheckIn", XmlInt(tournamentId));
}

bool TournamentCheckInRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onTournamentCheckIn),
        faultTo(&TesseraReceiver::onTournamentCheckInError));
}

// The flight depends on the tournament id alone, so it is the same as that of any call using this
// function for the same tournament.
CallKind TournamentCheckInRpc::kindOf(int tournamentId) { return CallKind::held(sharedflights::tournament(tournamentId), "TournamentCheckIn"); }

CallKind TournamentCheckInRpc::callKind() const { return kindOf(tournamentId); }

} // namespace vx
