#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Hides (or reveals) the unit; may keep it from shooting and may end when it is hit.
class VisibilityBuff : public UnitBuff {
    VX_PERSISTABLE(VisibilityBuff)

public:
    template <BinderOf<VisibilityBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("hidden", &VisibilityBuff::hidden)
            .bind("range", &VisibilityBuff::range)
            .bind("disableShooting", &VisibilityBuff::disableShooting)
            .bind("removeOnDamage", &VisibilityBuff::removeOnDamage)
            .template base<UnitBuff>();
    }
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
