#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Marks the unit as a preferred target.
class MarkBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "MarkBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<MarkBuff>(*this); }
    BuffKind kind() const override { return BuffKind::Mark; }
    bool marksUnit() const override { return true; }
};

} // namespace vx
