#pragma once

#include "world/HexCoord.h"
#include "world/Order.h"

#include <cstdint>
#include <string>

namespace vx {

// Buy a unit from a seller's purchase menu and put it on a hex.
class BuyUnitOrder : public Order {
    VX_PERSISTABLE(BuyUnitOrder)

public:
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
};

} // namespace vx
