#include "tessera/rpcs/TournamentCheckInRpc.h"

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

CallFlight TournamentCheckInRpc::flightOf(int tournamentId) { return {"TournamentCheckIn", std::to_string(tournamentId)}; }

std::optional<CallFlight> TournamentCheckInRpc::flight() const { return flightOf(tournamentId); }

} // namespace vx
