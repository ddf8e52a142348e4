/*
 * Compares a captured unit's id with the watched one and hands back resource and oneShot on a
 * match, leaving both outputs untouched otherwise.
 */
#include "world/CaptureTrigger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CaptureTrigger)
VX_REGISTER_PERSISTABLE(CaptureTrigger)

void CaptureTrigger::replaceUnitId(int32_t oldId, int32_t newId)
{
    if (unitId == oldId)
        unitId = newId;
}

bool CaptureTrigger::onCapture(std::string& resourceOut, bool& oneShotOut, int32_t capturedId, uint32_t /*newOwnerId*/)
{
    if (capturedId != unitId)
        return false;
    resourceOut = resource;
    oneShotOut = oneShot;
    return true;
}

} // namespace vx
