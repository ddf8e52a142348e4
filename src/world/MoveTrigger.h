#pragma once

#include "world/GameTrigger.h"

namespace vx {

// Fires whenever its unit enters a hex, by a step or a teleport, wherever that is.
class MoveTrigger : public GameTrigger {
    VX_PERSISTABLE(MoveTrigger)

public:
    template <BinderOf<MoveTrigger> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("playerId", &MoveTrigger::playerId).bind("unitId", &MoveTrigger::unitId).template base<GameTrigger>();
    }

    void replaceUnitId(int32_t oldId, int32_t newId) override;
    bool onMove(std::string& resourceOut, bool& oneShotOut, int32_t movedId, const HexCoord& hex) override;

    // Kept with the trigger; firing does not depend on it.
    int32_t playerId = 0;
    int32_t unitId = 0;
};

} // namespace vx
