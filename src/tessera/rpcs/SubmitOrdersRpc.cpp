#include "tessera/rpcs/SubmitOrdersRpc.h"

#include "tessera/LocalAnswers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubmitOrdersRpc::SubmitOrdersRpc(
    std::shared_ptr<TesseraReceiver> listenerToTell, int gameId, int turnNumber, const std::string& orders)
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
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    handled = false;
    if (!server)
        return false;
    server->submitOrders(orders);
    tell(listener, &TesseraReceiver::onSubmitOrders);
    handled = true;
    done = true;
    return true;
}

} // namespace vx
