#pragma once

#include "world/UnitBuff.h"

namespace vx {

// A buff that changes nothing: only its name, image and time to live count.
class NullBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "NullBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<NullBuff>(*this); }
    BuffKind kind() const override { return BuffKind::Null; }
};

} // namespace vx
