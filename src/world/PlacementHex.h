#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"
#include "world/UnitType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class HexMap;
class HexState;
class Unit;

// Where a card may bring units onto the board: near which friendly units, in whose starting hexes,
// next to the hexes the same card already used, and whether the player must see the hex. Read as
// part of a card descriptor; the same check runs while a player picks hexes and when the card is
// applied, so both agree.
class PlacementHex : public Persistable {
    VX_PERSISTABLE(PlacementHex)

public:
    static void bindFields(ObjectBinder<PlacementHex>& b);

    // The accepted neighbour kinds for messages: "air", "ground", "infantry", "building " (with
    // its blank), joined with ", ".
    std::string unitKindsText() const;

    // Whether the player may put the unit on the hex; false with the reason in message (left as
    // it was on success). usedHexes: the hexes the same card already used, empty for the first.
    bool canPlace(const HexMap& map, const HexCoord& hex, HexState& state, uint32_t playerId,
                  const std::vector<HexCoord>& usedHexes, const Unit& unit, std::string& message) const;
    // Some neighbour (on the map or not) steps into the hex over a terrain the unit has a speed
    // for; heights are not looked at.
    static bool canEnterFromNeighbour(const HexCoord& hex, const Unit& unit, const HexMap& map);

    bool adjacentToFriendly = false;
    bool adjacentToSameFriendly = false;
    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool building = false;
    bool startingRegion = false;
    bool friendlyStartingRegions = false;
    bool denyEnemyStartingRegion = false;
    bool adjacentToPrevious = false;
    bool visibilityRequired = true;
    uint16_t adjacentDistance = 1;

private:
    // A friendly unit of this type counts as a neighbour.
    bool acceptsKind(UnitType type) const;
};

} // namespace vx
