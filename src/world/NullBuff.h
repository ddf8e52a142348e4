#pragma once

#include "world/UnitBuff.h"

namespace vx {

// A buff that changes nothing: only its name, image and time to live count.
class NullBuff : public UnitBuff {
    VX_PERSISTABLE(NullBuff)

public:
    template <BinderOf<NullBuff> Binder>
    static void bindFields(Binder& b) { b.template base<UnitBuff>(); }
    BuffKind kind() const override { return BuffKind::Null; }
};

} // namespace vx
