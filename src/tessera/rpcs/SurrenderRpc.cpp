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
    tell(listener, &TesseraReceiver::onSurrender);
    handled = true;
    done = true;
    return true;
}

CallFlight SurrenderRpc::flightOf(int gameId) { return {"Surrender", std::to_string(gameId)}; }

std::optional<CallFlight> SurrenderRpc::flight() const { return flightOf(gameId); }

} // namespace vx
