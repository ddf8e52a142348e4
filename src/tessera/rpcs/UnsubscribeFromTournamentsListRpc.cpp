/*
 * Sends a call without parameters to stop the list's pushes and reports the reply to the listener
 * as a success or a fault.
 */
#include "tessera/rpcs/UnsubscribeFromTournamentsListRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

UnsubscribeFromTournamentsListRpc::UnsubscribeFromTournamentsListRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void UnsubscribeFromTournamentsListRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "UnsubscribeFromTournamentsList", noParams());
}

bool UnsubscribeFromTournamentsListRpc::parseResponse(const std::string& body)
{
    // parseReply is used without the echoed argument that UnsubscribeFromTournament passes, so the
    // two reply paths are not the same.
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onUnsubscribeFromTournamentsList),
        faultTo(&TesseraReceiver::onUnsubscribeFromTournamentsListError));
}

CallKind UnsubscribeFromTournamentsListRpc::callKind() const { return CallKind::free(); }

} // namespace vx
