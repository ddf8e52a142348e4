/*
 * Sends a purchase as a struct of type, code and quantity and reports the outcome to the listener.
 * Type and code also form the key the call is held under.
 */
#include "tessera/rpcs/BuyRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

BuyRpc::BuyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int itemType, const std::string& itemCode, int quantity)
    : Rpc(std::move(listenerToTell)), itemType(itemType), itemCode(itemCode), quantity(quantity)
{
}

void BuyRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addInt(request, "itemType", itemType);
    addString(request, "itemCode", itemCode);
    addInt(request, "quantity", quantity);
    writeMethodCall(out, reqid, methodName(), request);
}

bool BuyRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onBuy), faultTo(&TesseraReceiver::onBuyError));
}

std::string BuyRpc::methodName() const { return "Buy"; }

CallKind BuyRpc::kindOf(int itemType, const std::string& itemCode)
{
    // Type 0 uses the bare code, other types put their number in front: (0, "basic") gives
    // "basic", (2, "basic") gives "2:basic", so equal codes of different types stay apart. The
    // quantity is not in the key.
    return CallKind::held({"Buy", itemType == 0 ? itemCode : std::to_string(itemType) + ":" + itemCode}, "Buy");
}

CallKind BuyRpc::callKind() const { return kindOf(itemType, itemCode); }

} // namespace vx
