#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Keeps the unit from moving, from shooting, or both.
class DisableBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "DisableBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<DisableBuff>(*this); }
    bool canMove() const override { return !disableMove; }
    bool canShoot() const override { return !disableShoot; }
    BuffKind kind() const override { return BuffKind::Disable; }
    bool isDebuff() const override { return true; }

    bool disableMove = false;
    bool disableShoot = false;
};

} // namespace vx
