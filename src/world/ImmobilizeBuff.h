#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from moving.
class ImmobilizeBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "ImmobilizeBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<ImmobilizeBuff>(*this); }
    bool canMove() const override { return false; }
    BuffKind kind() const override { return BuffKind::Disable; }
    bool isDebuff() const override { return true; }
};

} // namespace vx
