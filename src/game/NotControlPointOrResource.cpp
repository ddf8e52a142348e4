/*
 * Rejects ids the state cannot find, then units named exactly "resource" or "controlpoint".
 */
#include "game/NotControlPointOrResource.h"

#include "world/HexState.h"
#include "world/Unit.h"

namespace vx {

bool NotControlPointOrResource::accepts(int32_t unitId) const
{
    std::shared_ptr<Unit> unit;
    return state_.findUnit(unitId, unit) && unit->name != "resource" && unit->name != "controlpoint";
}

} // namespace vx
