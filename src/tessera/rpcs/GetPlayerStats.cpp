#include "tessera/rpcs/GetPlayerStats.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetPlayerStats::GetPlayerStats(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId)
    : Rpc(std::move(listenerToTell)), playerId(playerId)
{
}

void GetPlayerStats::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetPlayerStats", XmlInt(playerId));
}

bool GetPlayerStats::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            const XmlNode* value = replyValue(root);
            if (!asStruct(value))
                return false;
            stats = PlayerStatsRecord{};
            readPlayerStats(value, stats);
            tell(listener, &TesseraReceiver::onGetPlayerStats, stats);
            return true;
        },
        faultTo(&TesseraReceiver::onGetPlayerStatsError));
}

} // namespace vx
