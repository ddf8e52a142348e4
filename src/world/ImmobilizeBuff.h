/*
 * A buff with no fields of its own: its answers are constants, so binding passes straight on to
 * the base class.
 */
#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from moving.
class ImmobilizeBuff : public UnitBuff {
    VX_PERSISTABLE(ImmobilizeBuff)

public:
    template <BinderOf<ImmobilizeBuff> Binder>
    static void bindFields(Binder& b) { b.template base<UnitBuff>(); }
    bool canMove() const override { return false; }
    BuffKind kind() const override { return BuffKind::Disable; }
    bool isDebuff() const override { return true; }
};

} // namespace vx
