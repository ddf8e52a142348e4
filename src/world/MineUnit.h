#pragma once

#include "world/Unit.h"

#include <cstdint>

namespace vx {

class ValueRange;

// A charge lying on a hex: it hits the first unit it finds standing there, friend or foe, once,
// and is used up by it. Its weapon serves only for the damage table.
class MineUnit : public Unit {
    VX_PERSISTABLE(MineUnit)

public:
    template <BinderOf<MineUnit> Binder>
    static void bindFields(Binder& b) { b.template base<Unit>(); }

    // Both look for a victim on the hex; a detonation uses the mine up. False once it is.
    bool tick(TurnContext& ctx) override;
    bool fireTick(TurnContext& ctx) override;
    // The detonation: the first other unit on the hex takes the damage of the weapon's entry for
    // its type, whoever owns it; no armour, buffs, sight or critical hits. True when it went off.
    // A mine without a weapon, or without an entry for the victim's type, stays armed.
    bool attack(TurnContext& ctx, bool accumulate) override;

    // The damage of a detonation: the seed is stepped once, then low + (seed mod (high - low + 1))
    // on unsigned values. An entry whose high is not above low gives low.
    static int32_t rollDamage(uint32_t& seed, const ValueRange& range);
};

} // namespace vx
