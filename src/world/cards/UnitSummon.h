#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"

#include <cstdint>

namespace vx {

// One unit a summon card brings onto the board: the id it had in the player's edited state, and
// the hex it is to stand on.
class UnitSummon : public Persistable {
    VX_PERSISTABLE(UnitSummon)

public:
    template <BinderOf<UnitSummon> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &UnitSummon::unitId).bind("destination", &UnitSummon::destination);
    }

    UnitSummon() = default;
    UnitSummon(int32_t unitId, HexCoord destination)
        : unitId(unitId)
        , destination(destination)
    {
    }

    int32_t unitId = 0;
    HexCoord destination;
};

} // namespace vx
