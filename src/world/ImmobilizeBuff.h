#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from moving.
class ImmobilizeBuff : public UnitBuff {
    VX_PERSISTABLE(ImmobilizeBuff)

public:
    static void bindFields(ObjectBinder<ImmobilizeBuff>& b) { b.base<UnitBuff>(); }
    bool canMove() const override { return false; }
    BuffKind kind() const override { return BuffKind::Disable; }
    bool isDebuff() const override { return true; }
};

} // namespace vx
