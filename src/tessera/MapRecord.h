#pragma once

#include "tessera/XmlStruct.h"

#include <memory>
#include <string>

namespace vx {

// A map offered for a lobby.
struct MapRecord {
    int mapId = 0;
    std::string name;
    std::string desc;
    int maxPlayers = 0;
    bool maxPlayersRequired = false;
    int minTeams = 0;
    int startingGold = 0;
    int victoryPoints = 0;
    std::string author;

    bool operator==(const MapRecord&) const = default;
};

// Reads the members in field order; stops at the first missing or mistyped one and answers false,
// keeping the fields read before it.
bool readMapRecord(const XmlNode* node, MapRecord& out);
// The nine members as a struct value.
std::unique_ptr<XmlStruct> writeMapRecord(const MapRecord& map);

} // namespace vx
