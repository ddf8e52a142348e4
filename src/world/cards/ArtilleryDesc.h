#pragma once

#include "world/cards/CardDesc.h"

#include <cstdint>

namespace vx {

// An artillery card's damage: a base drawn between low and high for the units on the target hex
// (less their armour), and a share of it for the ground units around it.
class ArtilleryDesc : public CardDesc {
    VX_PERSISTABLE(ArtilleryDesc)

public:
    template <BinderOf<ArtilleryDesc> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("high", &ArtilleryDesc::high)
            .bind("low", &ArtilleryDesc::low)
            .bind("collateral", &ArtilleryDesc::collateral)
            .template base<CardDesc>();
    }

    // The category check, and a damage range that is not upside down.
    bool onRestored() override;

    // One draw from the game's random value: low + (new value mod (high - low + 1)).
    int32_t drawBase(uint32_t& random) const;
    // factor x base + 0.5 in single precision, truncated: the damage on the target hex, where
    // factor is the unit's armour factor.
    static int32_t directDamage(int32_t base, float armorFactor);
    // collateral x base + 0.5 in single precision, truncated; no armour applies.
    int32_t collateralDamage(int32_t base) const { return directDamage(base, collateral); }

    int32_t high = 0;
    int32_t low = 0;
    float collateral = 0.0f;
};

} // namespace vx
