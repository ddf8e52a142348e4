#pragma once

#include "world/HexCoord.h"
#include "world/Order.h"

#include <cstdint>
#include <string>

namespace vx {

class Unit;

// Buy a unit from a seller's purchase menu and put it on a hex.
class BuyUnitOrder : public Order {
    VX_PERSISTABLE(BuyUnitOrder)

public:
    // Checks the seller (the player's, selling that unit) and the hex against the seller's
    // placement, buys the unit and puts it on the hex. Refusals and failures are messages to the
    // player that cancel the client's id; an unknown player fails the turn.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    static void bindFields(ObjectBinder<BuyUnitOrder>& b);

    BuyUnitOrder() = default;
    BuyUnitOrder(int32_t sellerId, int32_t unitId, std::string unitDef, HexCoord position)
        : sellerId(sellerId), unitDef(std::move(unitDef)), unitId(unitId), position(position)
    {
    }

    int32_t sellerId = 0;     // the unit whose purchase menu sold it
    std::string unitDef;      // "units/<name>"
    int32_t unitId = 0;       // the id the client gave the unit
    HexCoord position;

private:
    // The seller is the player's, offers the unit and may place it on the hex; else the reason.
    bool sellerAllows(uint32_t playerId, HexState& state, const UnitIdMap& ids, const Unit& unit,
                      std::string& reason) const;
};

} // namespace vx
