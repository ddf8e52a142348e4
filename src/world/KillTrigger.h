#pragma once

#include "world/GameTrigger.h"

namespace vx {

// Fires when its unit is killed. With useCpuHq the unit is the first computer headquarters placed
// when the game is set up; such a trigger then ignores the renumbering of mission units.
class KillTrigger : public GameTrigger {
    VX_PERSISTABLE(KillTrigger)

public:
    template <BinderOf<KillTrigger> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &KillTrigger::unitId).bind("useCpuHq", &KillTrigger::useCpuHq).template base<GameTrigger>();
    }

    void replaceUnitId(int32_t oldId, int32_t newId) override;
    void bindCpuHq(uint32_t ownerId, bool ownerIsCpu, int32_t hqId) override;
    bool onKill(std::string& resourceOut, bool& oneShotOut, int32_t killedId) override;

    int32_t unitId = 0;
    bool useCpuHq = false;
};

} // namespace vx
