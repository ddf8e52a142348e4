/*
 * Gives up a game by its id, over the wire or locally, with onSurrender as the success report of
 * both ways.
 */
#include "tessera/rpcs/SurrenderRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SurrenderRpc::SurrenderRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId)
    : Rpc(std::move(listenerToTell)), gameId(gameId)
{
}

void SurrenderRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "Surrender", XmlInt(gameId));
}

bool SurrenderRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body, reportOnly(listener, &TesseraReceiver::onSurrender), faultTo(&TesseraReceiver::onSurrenderError));
}

bool SurrenderRpc::handleLocally(bool& handled)
{
    // The local path has no refusal and does not look at gameId. The listener runs before handled
    // and done are set, so it does not yet see the call as finished.
    tell(listener, &TesseraReceiver::onSurrender);
    handled = true;
    done = true;
    return true;
}

// Game 5 gives the flight {"Surrender", "5"}.
CallKind SurrenderRpc::kindOf(int gameId) { return CallKind::held(CallFlight{"Surrender", std::to_string(gameId)}, "Surrender"); }

CallKind SurrenderRpc::callKind() const { return kindOf(gameId); }

} // namespace vx
