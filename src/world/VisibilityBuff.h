#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Hides (or reveals) the unit; may keep it from shooting and may end when it is hit.
class VisibilityBuff : public UnitBuff {
public:
    const char* getClassName() const override { return "VisibilityBuff"; }
    std::shared_ptr<UnitBuff> cloneBuff() const override { return std::make_shared<VisibilityBuff>(*this); }
    // Overwrites what the unit and earlier buffs said, so hidden = false reveals a hidden unit.
    void hiding(bool& isHidden, int32_t& hidingRange) const override
    {
        isHidden = hidden;
        if (hidden)
            hidingRange = range;
    }
    bool canShoot() const override { return !disableShooting; }
    BuffKind kind() const override { return BuffKind::Visibility; }
    bool removedOnDamage() const override { return removeOnDamage; }

    bool hidden = false;
    int32_t range = 0;
    bool disableShooting = false;
    bool removeOnDamage = false;
};

} // namespace vx
