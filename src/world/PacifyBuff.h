/*
 * Answers no when asked whether the unit can shoot and counts as a debuff; it binds no fields
 * beyond those of UnitBuff.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from shooting.
class PacifyBuff : public UnitBuff {
    VX_PERSISTABLE(PacifyBuff)

public:
    template <BinderOf<PacifyBuff> Binder>
    static void bindFields(Binder& b) { b.template base<UnitBuff>(); }
    bool canShoot() const override { return false; }
    BuffKind kind() const override { return BuffKind::Pacify; }
    bool isDebuff() const override { return true; }
};

} // namespace vx
