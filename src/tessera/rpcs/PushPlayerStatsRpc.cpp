/*
 * Writes a PushPlayerStats call without parameters and tells the listener that it succeeded or
 * which fault came back.
 */
#include "tessera/rpcs/PushPlayerStatsRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

PushPlayerStatsRpc::PushPlayerStatsRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell))
{
}

void PushPlayerStatsRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "PushPlayerStats", noParams());
}

bool PushPlayerStatsRpc::parseResponse(const std::string& body)
{
    // No statistics are read here: the reader only reports success, and PlayerStatsPush parses the
    // figures.
    return parseReply<echoed>(body, reportOnly(listener, &TesseraReceiver::onPushPlayerStats),
        faultTo(&TesseraReceiver::onPushPlayerStatsError));
}

CallKind PushPlayerStatsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
