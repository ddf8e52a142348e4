/*
 * Matches each reported move against one watched unit id and, on a match, hands out the trigger's
 * resource and one-shot flag.
 */
#include "world/MoveTrigger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MoveTrigger)
VX_REGISTER_PERSISTABLE(MoveTrigger)

void MoveTrigger::replaceUnitId(int32_t oldId, int32_t newId)
{
    if (unitId == oldId)
        unitId = newId;
}

bool MoveTrigger::onMove(std::string& resourceOut, bool& oneShotOut, int32_t movedId, const HexCoord& /*hex*/)
{
    // Another unit's move leaves both outputs untouched.
    if (movedId != unitId)
        return false;
    resourceOut = resource;
    oneShotOut = oneShot;
    return true;
}

} // namespace vx
