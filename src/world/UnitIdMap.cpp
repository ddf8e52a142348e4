/*
 * Turns a client's unit id into the state's; cancellation is checked first, and a replacement is
 * not itself looked up again.
 */
#include "world/UnitIdMap.h"

#include <algorithm>

namespace vx {

int32_t UnitIdMap::resolve(int32_t id) const
{
    if (isCancelled(id))
        return 0;
    for (const auto& [oldId, newId] : replacements) {
        if (oldId == id)
            return newId;
    }
    return id;
}

bool UnitIdMap::isCancelled(int32_t id) const
{
    return std::find(cancelled.begin(), cancelled.end(), id) != cancelled.end();
}

} // namespace vx
