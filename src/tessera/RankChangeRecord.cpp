/*
 * Returns a fresh record whatever the node holds, so a 0 can also mean an absent member.
 */
#include "tessera/RankChangeRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

RankChangeRecord readRankChangeRecord(const XmlNode* node)
{
    RankChangeRecord change;
    memberInt(node, "playerId", change.playerId);
    memberInt(node, "newRank", change.newRank);
    return change;
}

} // namespace vx
