/*
 * Fills a mission record from an XML node through one short-circuit chain, so a failure leaves the
 * members after it, and the prize, untouched.
 */
#include "tessera/CoopMissionRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

bool readCoopMissionRecord(const XmlNode* node, CoopMissionRecord& out)
{
    if (!(memberInt(node, "number", out.number) && memberString(node, "title", out.title) &&
            memberString(node, "description", out.description) && memberString(node, "difficulty", out.difficulty) &&
            memberInt(node, "players", out.players) && memberInt(node, "pointCost", out.pointCost) &&
            memberInt(node, "packCost", out.packCost) && memberInt(node, "silverTurns", out.silverTurns) &&
            memberInt(node, "goldTurns", out.goldTurns) && memberBool(node, "playable", out.playable)))
        return false;
    // Without a prize node out.prize keeps what the caller passed in, and the mission still counts
    // as read.
    if (const XmlNode* prize = memberNode(node, "prize"))
        readPrizeRecord(out.prize, prize);
    return true;
}

} // namespace vx
