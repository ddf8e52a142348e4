#pragma once

#include "world/cards/CardDesc.h"

#include <cstdint>

namespace vx {

// A training card: how many units the player picks, of which types, and how many kills each of
// them is credited with.
class TrainingDesc : public CardDesc {
    VX_PERSISTABLE(TrainingDesc)

public:
    template <BinderOf<TrainingDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &TrainingDesc::count)
            .bind("kills", &TrainingDesc::kills)
            .bind("air", &TrainingDesc::air)
            .bind("ground", &TrainingDesc::ground)
            .bind("infantry", &TrainingDesc::infantry)
            .bind("buildings", &TrainingDesc::buildings)
            .template base<CardDesc>();
    }

    int32_t count = 1;
    int32_t kills = 1;
    bool air = false;
    bool ground = false;
    bool infantry = false;
    bool buildings = false;
};

} // namespace vx
