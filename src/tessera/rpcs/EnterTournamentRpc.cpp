/*
 * Enters a tournament by sending its id as the single parameter; the reply is passed on as a bare
 * success or a fault, with nothing stored in the call.
 */
#include "tessera/rpcs/EnterTournamentRpc.h"

#include "tessera/SharedFlights.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

EnterTournamentRpc::EnterTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId)
    : Rpc(std::move(listenerToTell)), tournamentId(tournamentId)
{
}

void EnterTournamentRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "EnterTournament", XmlInt(tournamentId));
}

bool EnterTournamentRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onEnterTournament),
        faultTo(&TesseraReceiver::onEnterTournamentError));
}

// Depends on the id alone and needs no call object, so asking by id gives the same kind as
// callKind on a call for that tournament.
CallKind EnterTournamentRpc::kindOf(int tournamentId) { return CallKind::held(sharedflights::tournament(tournamentId), "EnterTournament"); }

CallKind EnterTournamentRpc::callKind() const { return kindOf(tournamentId); }

} // namespace vx
