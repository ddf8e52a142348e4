#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "world/UnitType.h"
#include "world/ValueRange.h"
#include "world/WeaponType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class BuffContainer;

// What a unit fires with: its definition (range, damage per unit type, rate of fire, critical
// hits) and the firing state carried from tick to tick.
class Weapon : public Persistable {
    VX_PERSISTABLE(Weapon)

public:
    using DamageTable = std::map<UnitType, ValueRange>;

    Weapon() = default;

    static void bindFields(ObjectBinder<Weapon>& b);
    // A restored weapon starts at the first shot of its cycle.
    bool onRestored() override;

    // Sets every definition field, clears the accumulation and rebuilds the shot costs.
    void configure(const std::string& name, WeaponType type, const ValueRange& range, Vector2i shotsPerTurn,
                   const DamageTable& damage, int32_t chanceToCrit, int32_t critPercent, bool indirect);
    // Shot costs from shotsPerTurn (x shots in y turns); the counter goes back to the first shot.
    // No shots, no turns or a negative number of shots give no costs: the weapon is always ready.
    void rebuildShotCosts();
    // Cost of the next shot; 0 without costs. Inline, as accumulateTick: every armed unit asks
    // both twice a tick.
    int32_t nextShotCost() const
    {
        // The cost at the counter last set here is known without reading the costs.
        if (shotCostCounter == knownCounter_)
            return knownCost_;
        return shotCostAt(shotCostCounter);
    }
    // Gathers one tick, never beyond the cost of the next shot.
    void accumulateTick()
    {
        if (accumulation < nextShotCost())
            ++accumulation;
    }
    bool readyToFire() const { return accumulation >= nextShotCost(); }
    // Moves on to the next shot of the cycle.
    void advanceShot();
    // False when the weapon cannot hurt that unit type.
    bool damageRangeAgainst(UnitType type, ValueRange& out) const;
    // The damage of one shot against the target type, with the attacker's firepower buffs and a
    // possible critical hit; clears the accumulation. False, with nothing changed (the seed not
    // stepped), when the weapon has no damage against that type.
    bool rollDamage(uint32_t& seed, UnitType target, const BuffContainer& attackerBuffs, int32_t& damage,
                    bool& critical);

    const std::vector<int32_t>& shotCosts() const { return shotCosts_; }

    std::string name;
    WeaponType type = WeaponType::Projectile;
    ValueRange range;
    DamageTable damage;
    int32_t chanceToCrit = 0;
    int32_t critPercent = 0;
    Vector2i shotsPerTurn{0, 0};
    int32_t accumulation = 0;
    int32_t shotCostCounter = 0;
    bool indirect = false;

private:
    int32_t shotCostAt(int32_t counter) const
    {
        if (shotCosts_.empty())
            return 0;
        if (counter < 0 || static_cast<size_t>(counter) >= shotCosts_.size())
            return shotCosts_.front();
        return shotCosts_[static_cast<size_t>(counter)];
    }
    // After the costs or the counter changed here.
    void knowNextCost()
    {
        knownCounter_ = shotCostCounter;
        knownCost_ = shotCostAt(shotCostCounter);
    }

    std::vector<int32_t> shotCosts_;
    // The cost of the shot at knownCounter_, beside the counter: every armed unit asks for the
    // next shot's cost twice a tick.
    int32_t knownCounter_ = 0;
    int32_t knownCost_ = 0;
};

} // namespace vx
