#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/HexCoord.h"

#include <cstdint>

namespace vx {

// One unit an airlift card carries, by the id the player saw, and the hex it is set down on.
class AirliftMove : public Persistable {
    VX_PERSISTABLE(AirliftMove)

public:
    template <BinderOf<AirliftMove> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &AirliftMove::unitId).bind("destination", &AirliftMove::destination);
    }

    AirliftMove() = default;
    AirliftMove(int32_t unitId, HexCoord destination)
        : unitId(unitId)
        , destination(destination)
    {
    }

    int32_t unitId = 0;
    HexCoord destination;
};

} // namespace vx
