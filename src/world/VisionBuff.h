#pragma once

#include "world/UnitBuff.h"

namespace vx {

// Changes the unit's vision range and may let it see hidden units.
class VisionBuff : public UnitBuff {
    VX_PERSISTABLE(VisionBuff)

public:
    template <BinderOf<VisionBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("modifier", &VisionBuff::modifier)
            .bind("canSeeHidden", &VisionBuff::canSeeHidden)
            .template base<UnitBuff>();
    }
    // A buff added while the turn is edited does not change what the unit sees before the turn is
    // resolved; the display sum forces it in.
    void visionModifier(int32_t& vision, bool& seeHidden, bool force) const override
    {
        if (pending && !force)
            return;
        vision = static_cast<int32_t>(static_cast<uint32_t>(vision) + static_cast<uint32_t>(modifier));
        if (canSeeHidden)
            seeHidden = true;
    }
    BuffKind kind() const override { return BuffKind::Vision; }
    bool isDebuff() const override { return modifier < 0; }

    int32_t modifier = 0;
    bool canSeeHidden = false;
};

} // namespace vx
