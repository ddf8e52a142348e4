/*
 * Sends team and readiness together in one struct and reports the outcome to the listener through
 * the success or the fault handler.
 */
#include "tessera/rpcs/ChangeLobbyPlayerSettingsRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

ChangeLobbyPlayerSettingsRpc::ChangeLobbyPlayerSettingsRpc(
    std::shared_ptr<TesseraReceiver> listenerToTell, int team, bool ready)
    : Rpc(std::move(listenerToTell)), team(team), ready(ready)
{
}

void ChangeLobbyPlayerSettingsRpc::writeRequest(std::string& out, int reqid)
{
    // Both values go out on every call, so a caller who changes only the readiness must still pass
    // the current team, and the other way round.
    XmlStruct request;
    addInt(request, "team", team);
    addBool(request, "ready", ready);
    writeMethodCall(out, reqid, methodName(), request);
}

bool ChangeLobbyPlayerSettingsRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onChangeLobbyPlayerSettings),
        faultTo(&TesseraReceiver::onChangeLobbyPlayerSettingsError));
}

std::string ChangeLobbyPlayerSettingsRpc::methodName() const { return "ChangeLobbyPlayerSettings"; }

CallKind ChangeLobbyPlayerSettingsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
