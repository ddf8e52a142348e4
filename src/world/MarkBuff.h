#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Marks the unit as a preferred target.
class MarkBuff : public UnitBuff {
    VX_PERSISTABLE(MarkBuff)

public:
    static void bindFields(ObjectBinder<MarkBuff>& b) { b.base<UnitBuff>(); }
    BuffKind kind() const override { return BuffKind::Mark; }
    bool marksUnit() const override { return true; }
};

} // namespace vx
