#include "tessera/rpcs/PlayerStatsPush.h"

#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string PlayerStatsPush::name() const { return "PlayerStats"; }

void PlayerStatsPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    PlayerStatsRecord stats;
    if (asStruct(value) && readPlayerStats(value, stats))
        tell(receiver, &TesseraReceiver::onPlayerStats, stats);
}

} // namespace vx
