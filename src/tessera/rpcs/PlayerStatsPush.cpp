/*
 * Reads one statistics record from the push and hands it to the receiver; a value that is no
 * struct or does not read tells nobody.
 */
#include "tessera/rpcs/PlayerStatsPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string PlayerStatsPush::name() const { return "PlayerStats"; }

bool PlayerStatsPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    PlayerStatsRecord stats;
    if (!(asStruct(value) && readPlayerStats(value, stats)))
        return false;
    tell(receiver, &TesseraReceiver::onPlayerStats, stats);
    return true;
}

} // namespace vx
