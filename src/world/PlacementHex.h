#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <string>

namespace vx {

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
};

} // namespace vx
