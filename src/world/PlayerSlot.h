#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"
#include "world/HexRegion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// One seat of a map: where its headquarters stands, its starting hexes, its team and the
// settings of the player who takes it.
class PlayerSlot : public Persistable {
    VX_PERSISTABLE(PlayerSlot)
public:
    // The slot number of a slot read without one; the map then numbers all its slots.
    static constexpr int32_t unnumbered = 0x7FFFFFFE;

    static void bindFields(ObjectBinder<PlayerSlot>& b);

    PlayerSlot() { setDefaultUnits(); }

    // A slot read without "purchaseMenu" offers the default units, one read with it exactly those.
    bool preRestore() override;
    // The default unit list at the headquarters.
    void setDefaultUnits();

    int32_t slot = unnumbered;
    HexCoord pos;         // hex of the headquarters unit
    HexRegion region;     // starting hexes
    int32_t orientation = 0;
    std::string display = "units/hq"; // kept with the slot; the rules do not read it
    bool hasTeam = false;
    bool cpu = false;
    int32_t team = 0;
    int32_t ai = 0;
    bool overrideMapStartingGold = false;
    int32_t startingGold = 400;
    int32_t goldPerTurn = 35;
    bool killTeammatesOnDeath = false;
    std::vector<std::string> purchaseMenu;
};

} // namespace vx
