/*
 * Submits a turn's orders over the wire, through writeRequest and parseResponse, or to the current
 * LocalAnswers when there is one. Both ways report through the same listener operations.
 */
#include "tessera/rpcs/SubmitOrdersRpc.h"

#include "tessera/FaultResponse.h"
#include "tessera/LocalAnswers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubmitOrdersRpc::SubmitOrdersRpc(
    Key, std::shared_ptr<TesseraReceiver> listenerToTell, int gameId, int turnNumber, const std::string& orders)
    : Rpc(std::move(listenerToTell)), gameId(gameId), turnNumber(turnNumber), orders(orders)
{
}

void SubmitOrdersRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addInt(request, "gameId", gameId);
    addInt(request, "turnNumber", turnNumber);
    addString(request, "orders", orders);
    writeMethodCall(out, reqid, "SubmitOrders", request);
}

bool SubmitOrdersRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body, reportOnly(listener, &TesseraReceiver::onSubmitOrders), faultTo(&TesseraReceiver::onSubmitOrdersError));
}

bool SubmitOrdersRpc::handleLocally(bool& handled)
{
    // Holding a shared_ptr keeps the local server alive until this method returns.
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    handled = false;
    // handled is still false here, which marks the call as not answered locally.
    if (!server)
        return false;
    handled = true;
    done = true;
    // Orders nothing kept must not look sent.
    if (!server->submitOrders(orders)) {
        // The refusal is written as a fault reply and parsed like one from the server, so it takes
        // the same path to the listener.
        parseResponse(makeFaultResponse(LocalFault::noLocalTurn, LocalFault::noLocalTurnText));
        return true;
    }
    tell(listener, &TesseraReceiver::onSubmitOrders);
    return true;
}

// The flight leaves out the turn: game 12 gives {"SubmitOrders", "12"} on turn 3 and on turn 4
// alike.
CallKind SubmitOrdersRpc::kindOf(int gameId) { return CallKind::held(CallFlight{"SubmitOrders", std::to_string(gameId)}, "SubmitOrders"); }

CallKind SubmitOrdersRpc::callKind() const { return kindOf(gameId); }

} // namespace vx
