/*
 * Answers whether a unit may move or shoot from two persisted flags. Each query negates its own
 * flag, so disableMove alone makes canMove false and leaves canShoot true.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from moving, from shooting, or both.
class DisableBuff : public UnitBuff {
    VX_PERSISTABLE(DisableBuff)

public:
    template <BinderOf<DisableBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("disableMove", &DisableBuff::disableMove)
            .bind("disableShoot", &DisableBuff::disableShoot)
            .template base<UnitBuff>();
    }
    bool canMove() const override { return !disableMove; }
    bool canShoot() const override { return !disableShoot; }
    BuffKind kind() const override { return BuffKind::Disable; }
    // Counts as a debuff even while both flags are false.
    bool isDebuff() const override { return true; }

    bool disableMove = false;
    bool disableShoot = false;
};

} // namespace vx
