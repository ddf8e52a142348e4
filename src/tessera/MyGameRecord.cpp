/*
 * Merges a game node into the caller's record with no member required, so the result is true
 * whatever was found.
 */
#include "tessera/MyGameRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

bool readMyGameRecord(const XmlNode* node, MyGameRecord& out)
{
    memberInt(node, "gameId", out.gameId);
    memberString(node, "gameName", out.gameName);
    memberInt(node, "turnNumber", out.turnNumber);
    memberInt(node, "mapId", out.mapId);
    memberString(node, "mapName", out.mapName);
    memberTime(node, "created", out.created);
    memberTime(node, "endOfTurnTime", out.endOfTurnTime);
    memberInt(node, "tournamentRound", out.tournamentRound);
    memberInt(node, "frequency", out.frequency);
    memberBool(node, "isRanked", out.isRanked);
    memberBool(node, "isPrivate", out.isPrivate);
    memberInt(node, "inventorySource", out.inventorySource);
    // The status arrives as text, so it goes through a local string before conversion to the enum.
    // Without a readable state the field keeps its value, which is Running in a fresh record.
    std::string state;
    if (memberString(node, "state", state))
        toGameStatus(state, out.state);
    return true;
}

} // namespace vx
