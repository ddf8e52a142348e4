/*
 * Builds a player by value and ignores each member reader's result, so a node with gaps still
 * yields a complete record.
 */
#include "tessera/GamePlayerRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

GamePlayerRecord readGamePlayerRecord(const XmlNode* node)
{
    GamePlayerRecord player;
    memberInt(node, "playerId", player.playerId);
    memberString(node, "name", player.name);
    memberInt(node, "wins", player.wins);
    memberInt(node, "losses", player.losses);
    memberInt(node, "rank", player.rank);
    return player;
}

} // namespace vx
