/*
 * Sends a deck as a struct of its name, slot and card codes. Its call kind is keyed by the slot,
 * so saves into different slots carry different flights.
 */
#include "tessera/rpcs/SetPlayerDeckRpc.h"

#include "tessera/XmlArray.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SetPlayerDeckRpc::SetPlayerDeckRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name, int slot,
    const std::vector<std::string>& cards)
    : Rpc(std::move(listenerToTell)), name(name), slot(slot), cards(cards)
{
}

void SetPlayerDeckRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addString(request, "name", name);
    addInt(request, "slot", slot);
    auto codes = std::make_unique<XmlArray>();
    for (const std::string& code : cards)
        codes->add(std::make_unique<XmlString>(code));
    // The array keeps the order of cards, and an empty deck still sends an empty array. The move
    // gives the array to the request and leaves codes null.
    request.set("cards", std::move(codes));
    writeMethodCall(out, reqid, "SetPlayerDeck", request);
}

bool SetPlayerDeckRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onBuy), faultTo(&TesseraReceiver::onBuyError));
}

// Slot 3 gives the flight {"SetPlayerDeck", "3"}. The name and cards play no part, so two
// different decks for one slot get equal flights.
CallKind SetPlayerDeckRpc::kindOf(int slot) { return CallKind::held(CallFlight{"SetPlayerDeck", std::to_string(slot)}, "SetPlayerDeck"); }

CallKind SetPlayerDeckRpc::callKind() const { return kindOf(slot); }

} // namespace vx
