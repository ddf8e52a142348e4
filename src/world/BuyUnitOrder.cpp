#include "world/BuyUnitOrder.h"

namespace vx {

VX_REGISTER_PERSISTABLE(BuyUnitOrder)

void BuyUnitOrder::bindFields(ObjectBinder<BuyUnitOrder>& b)
{
    b.bind("sellerId", &BuyUnitOrder::sellerId)
        .bind("position", &BuyUnitOrder::position)
        .bind("unitDef", &BuyUnitOrder::unitDef)
        .bind("unitId", &BuyUnitOrder::unitId);
}

} // namespace vx
