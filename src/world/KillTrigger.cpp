/*
 * Compares each reported kill with one watched unit id, which renumbering or a headquarters'
 * placement may set beforehand.
 */
#include "world/KillTrigger.h"

namespace vx {

VX_DEFINE_PERSISTABLE(KillTrigger)
VX_REGISTER_PERSISTABLE(KillTrigger)

void KillTrigger::replaceUnitId(int32_t oldId, int32_t newId)
{
    if (!useCpuHq && unitId == oldId)
        unitId = newId;
}

void KillTrigger::bindCpuHq(uint32_t /*ownerId*/, bool ownerIsCpu, int32_t hqId)
{
    // Once unitId is nonzero, later headquarters leave it alone.
    if (useCpuHq && unitId == 0 && ownerIsCpu)
        unitId = hqId;
}

bool KillTrigger::onKill(std::string& resourceOut, bool& oneShotOut, int32_t killedId)
{
    // On a mismatch both outputs stay untouched.
    if (killedId != unitId)
        return false;
    resourceOut = resource;
    oneShotOut = oneShot;
    return true;
}

} // namespace vx
