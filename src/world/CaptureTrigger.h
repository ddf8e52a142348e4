#pragma once

#include "world/GameTrigger.h"

namespace vx {

// Fires whenever its unit changes owner, whoever the new owner is.
class CaptureTrigger : public GameTrigger {
    VX_PERSISTABLE(CaptureTrigger)

public:
    template <BinderOf<CaptureTrigger> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &CaptureTrigger::unitId).bind("newOwnerId", &CaptureTrigger::newOwnerId).template base<GameTrigger>();
    }

    void replaceUnitId(int32_t oldId, int32_t newId) override;
    bool onCapture(std::string& resourceOut, bool& oneShotOut, int32_t unitId, uint32_t newOwnerId) override;

    int32_t unitId = 0;
    // Kept with the trigger; firing does not depend on it.
    int32_t newOwnerId = 0;
};

} // namespace vx
