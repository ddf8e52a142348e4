/*
 * Asks for a player's statistics by id, accepts the reply if it names a player, and hands the
 * resulting record to the listener.
 */
#include "tessera/rpcs/GetPlayerStats.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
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
            // The statistics of a player the reply does not name, as a number, are nobody's.
            const XmlNode* value = replyValue(root);
            // This local hides the call's member of the same name, so reading the reply does not
            // overwrite the id that was asked for.
            int32_t playerId = 0;
            if (!asStruct(value) || !memberInt(value, "playerId", playerId))
                return false;
            // Reset after the check: a refused reply leaves the earlier record in place, while an
            // accepted one starts from a blank record.
            stats = PlayerStatsRecord{};
            readPlayerStats(value, stats);
            tell(listener, &TesseraReceiver::onGetPlayerStats, stats);
            return true;
        },
        faultTo(&TesseraReceiver::onGetPlayerStatsError));
}

CallKind GetPlayerStats::callKind() const { return CallKind::free(); }

} // namespace vx
