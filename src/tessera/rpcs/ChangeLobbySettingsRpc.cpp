/*
 * Sends the full set of lobby settings as one struct, with the map as a nested value, and reports
 * the outcome to the listener. There is no partial update: a caller who changes one setting passes
 * the others along with it.
 */
#include "tessera/rpcs/ChangeLobbySettingsRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

ChangeLobbySettingsRpc::ChangeLobbySettingsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const MapRecord& mapDef,
    int victoryPoints, int secondsPerTurn, int overclock, int turnLimit, bool sealedDeck, int sealedPackCount)
    : Rpc(std::move(listenerToTell)), mapDef(mapDef), victoryPoints(victoryPoints), secondsPerTurn(secondsPerTurn),
      overclock(overclock), turnLimit(turnLimit), sealedDeck(sealedDeck), sealedPackCount(sealedPackCount)
{
}

void ChangeLobbySettingsRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    // The struct takes over the node built from the map. It keeps its members sorted by name, so
    // the order of these lines does not set the order on the wire.
    request.set("mapDef", writeMapRecord(mapDef));
    addInt(request, "victoryPoints", victoryPoints);
    addInt(request, "secondsPerTurn", secondsPerTurn);
    addInt(request, "overclock", overclock);
    addInt(request, "turnLimit", turnLimit);
    addBool(request, "sealedDeck", sealedDeck);
    // Sent even when sealedDeck is false.
    addInt(request, "sealedPackCount", sealedPackCount);
    writeMethodCall(out, reqid, methodName(), request);
}

bool ChangeLobbySettingsRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onChangeLobbySettings),
        faultTo(&TesseraReceiver::onChangeLobbySettingsError));
}

std::string ChangeLobbySettingsRpc::methodName() const { return "ChangeLobbySettings"; }

CallKind ChangeLobbySettingsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
