/*
 * Converts a map between its record and a struct node. Both directions spell out the same nine
 * member names and kinds, so a change to one side needs the same change on the other for a written
 * map to read back. Reading fills the caller's record, while writing returns a new struct that the
 * caller owns.
 */
#include "tessera/MapRecord.h"

#include "tessera/XmlBool.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlString.h"

namespace vx {

bool readMapRecord(const XmlNode* node, MapRecord& out)
{
    // If maxPlayers fails, mapId, name and desc are already overwritten while the later fields
    // keep the caller's values, so a reused record can mix two maps.
    return memberInt(node, "mapId", out.mapId) && memberString(node, "name", out.name) &&
        memberString(node, "desc", out.desc) && memberInt(node, "maxPlayers", out.maxPlayers) &&
        memberBool(node, "maxPlayersRequired", out.maxPlayersRequired) && memberInt(node, "minTeams", out.minTeams) &&
        memberInt(node, "startingGold", out.startingGold) && memberInt(node, "victoryPoints", out.victoryPoints) &&
        memberString(node, "author", out.author);
}

std::unique_ptr<XmlStruct> writeMapRecord(const MapRecord& map)
{
    auto s = std::make_unique<XmlStruct>();
    s->set("mapId", std::make_unique<XmlInt>(map.mapId));
    s->set("name", std::make_unique<XmlString>(map.name));
    s->set("desc", std::make_unique<XmlString>(map.desc));
    s->set("maxPlayers", std::make_unique<XmlInt>(map.maxPlayers));
    // A bool node, to match the memberBool that readMapRecord uses for this member.
    s->set("maxPlayersRequired", std::make_unique<XmlBool>(map.maxPlayersRequired));
    s->set("minTeams", std::make_unique<XmlInt>(map.minTeams));
    s->set("startingGold", std::make_unique<XmlInt>(map.startingGold));
    s->set("victoryPoints", std::make_unique<XmlInt>(map.victoryPoints));
    s->set("author", std::make_unique<XmlString>(map.author));
    return s;
}

} // namespace vx
