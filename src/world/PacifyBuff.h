#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from shooting.
class PacifyBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "PacifyBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<PacifyBuff>(*this); }
    bool canShoot() const override { return false; }
    BuffKind kind() const override { return BuffKind::Pacify; }
    bool isDebuff() const override { return true; }
};

} // namespace vx
