#pragma once

#include "world/UnitBuff.h"

namespace vx {

// A buff that changes nothing: only its name, image and time to live count.
class NullBuff : public UnitBuff {
    VX_PERSISTABLE(NullBuff)

public:
    static void bindFields(ObjectBinder<NullBuff>& b) { b.base<UnitBuff>(); }
    BuffKind kind() const override { return BuffKind::Null; }
};

} // namespace vx
