#pragma once

#include "world/UnitBuff.h"
#include "world/cards/CardDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// A buff card: the buffs every named unit receives (each its own copy), which unit types the
// player may pick, and whether enemies and marked units may be named.
//
// Its own "hero" key (heroes may be picked) comes before the descriptor's: reading finds the own
// key first, so every "hero" of a buff descriptor sets heroUnits and a buff card is never a hero
// card. Both keys are written.
class BuffDesc : public CardDesc {
    VX_PERSISTABLE(BuffDesc)

public:
    template <BinderOf<BuffDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("count", &BuffDesc::count)
            .bind("buffs", &BuffDesc::buffs)
            .bind("ground", &BuffDesc::ground)
            .bind("air", &BuffDesc::air)
            .bind("infantry", &BuffDesc::infantry)
            .bind("buildings", &BuffDesc::buildings)
            .bind("hero", &BuffDesc::heroUnits)
            .bind("enemy", &BuffDesc::enemy)
            .bind("marked", &BuffDesc::marked)
            .template base<CardDesc>();
    }

    int32_t count = 1;
    std::vector<std::shared_ptr<UnitBuff>> buffs; // shared by copies of the descriptor
    bool ground = false;
    bool air = false;
    bool infantry = false;
    bool buildings = false;
    bool heroUnits = false;
    bool enemy = false;
    bool marked = true;
};

} // namespace vx
