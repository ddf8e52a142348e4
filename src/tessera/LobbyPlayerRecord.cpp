/*
 * Fills the caller's slot through a short-circuiting chain; a failure keeps the fields already
 * read, and leader is never set here.
 */
#include "tessera/LobbyPlayerRecord.h"

#include "tessera/XmlMembers.h"

namespace vx {

bool readLobbyPlayerRecord(const XmlNode* node, LobbyPlayerRecord& out)
{
    return memberInt(node, "playerId", out.playerId) && memberString(node, "name", out.name) &&
        memberInt(node, "team", out.team) && memberBool(node, "ready", out.ready);
}

} // namespace vx
