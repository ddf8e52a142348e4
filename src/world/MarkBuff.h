#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Marks the unit as a preferred target.
class MarkBuff : public UnitBuff {
    VX_PERSISTABLE(MarkBuff)

public:
    template <BinderOf<MarkBuff> Binder>
    static void bindFields(Binder& b) { b.template base<UnitBuff>(); }
    BuffKind kind() const override { return BuffKind::Mark; }
    bool marksUnit() const override { return true; }
};

} // namespace vx
