/*
 * Runs a weapon's firing cycle and rolls its damage. Configuring and restoring both go through
 * rebuildShotCosts, which turns shotsPerTurn into the list of costs that advanceShot steps
 * through. rollDamage clears the gathered ticks but leaves the counter alone, so moving to the
 * next shot takes a separate advanceShot call. Whoever changes the costs must call knowNextCost
 * afterwards, or nextShotCost can answer with the old cost.
 */
#include "world/Weapon.h"

#include "world/BuffContainer.h"
#include "world/GameRandom.h"
#include "world/NameBinder.h"
#include "world/TickCosts.h"
#include "world/WorldValueIo.h"

#include <algorithm>
#include <limits>

namespace vx {

VX_DEFINE_PERSISTABLE(Weapon)
VX_REGISTER_PERSISTABLE(Weapon)

void Weapon::bindFields(ObjectBinder<Weapon>& b)
{
    b.bind("accumulation", &Weapon::accumulation, overrideKey)
        .bind("shotCostCounter", &Weapon::shotCostCounter, overrideKey)
        .bind("name", &Weapon::name)
        .bind("range", &Weapon::range)
        .bind("chanceToCrit", &Weapon::chanceToCrit)
        .bind("critPercent", &Weapon::critPercent)
        .bind("shotsPerTurn", &Weapon::shotsPerTurn)
        .add(std::make_unique<NameBinder<Weapon, WeaponType>>("type", &Weapon::type, weaponTypeName, parseWeaponType,
                                                               overrideKey))
        .bind("damage", &Weapon::damage)
        .bind("indirect", &Weapon::indirect);
}

bool Weapon::onRestored()
{
    // The costs are not among the bound fields, so they are derived again from shotsPerTurn. The
    // restored accumulation is kept.
    rebuildShotCosts();
    return true;
}

void Weapon::configure(const std::string& name_, WeaponType type_, const ValueRange& range_, Vector2i shotsPerTurn_,
                       const DamageTable& damage_, int32_t chanceToCrit_, int32_t critPercent_, bool indirect_)
{
    name = name_;
    type = type_;
    range = range_;
    shotsPerTurn = shotsPerTurn_;
    damage = damage_;
    chanceToCrit = chanceToCrit_;
    critPercent = critPercent_;
    indirect = indirect_;
    accumulation = 0;
    // Has to follow the assignment of shotsPerTurn, which it reads.
    rebuildShotCosts();
}

void Weapon::rebuildShotCosts()
{
    // A negative number of shots cannot be spread over entries; it counts as none.
    if (shotsPerTurn.x > 0 && shotsPerTurn.y != 0)
        TickCosts::assignSequence(shotCosts_, shotsPerTurn.x, shotsPerTurn.y);
    else
        shotCosts_.clear();
    shotCostCounter = 0;
    knowNextCost();
}

void Weapon::advanceShot()
{
    const auto length = static_cast<int32_t>(shotCosts_.size());
    // A stored counter outside the cycle starts it again.
    if (shotCostCounter < 0 || shotCostCounter >= length)
        shotCostCounter = 0;
    // Keeps the modulo from dividing by zero. With three costs a stray counter of 7 becomes 0
    // above and 1 here: shotCostAt charged it the first cost, so the second is next.
    if (length != 0)
        shotCostCounter = (shotCostCounter + 1) % length;
    knowNextCost();
}

bool Weapon::damageRangeAgainst(UnitType unitType, ValueRange& out) const
{
    const auto it = damage.find(unitType);
    if (it == damage.end())
        return false;
    out.high = it->second.high;
    out.low = it->second.low;
    return true;
}

bool Weapon::rollDamage(uint32_t& seed, UnitType target, const BuffContainer& attackerBuffs, int32_t& result,
                        bool& critical)
{
    const auto it = damage.find(target);
    if (it == damage.end())
        return false;
    int32_t low = it->second.low;
    int32_t high = it->second.high;
    attackerBuffs.applyFirepower(target, low, high);

    // The roll runs from 1 to 100, so a chance of 0 never crits and 100 always does. Without the
    // max below, a negative chance would turn into a huge unsigned number and always crit.
    const uint32_t roll = GameRandom::next(seed, 100) + 1;
    critical = roll <= static_cast<uint32_t>(std::max(chanceToCrit, 0));

    int32_t lower = low;
    int32_t upper = high;
    if (critical) {
        lower = high;
        // The product is taken in 64 bits so that it cannot overflow. With high 40 and critPercent
        // 150 the top is 60, and a critical shot draws from 40 to 60.
        const int64_t top = int64_t{high} * critPercent / 100;
        upper = static_cast<int32_t>(
            std::clamp<int64_t>(top, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    }
    if (upper > lower) {
        // Unsigned arithmetic: the span of a full 32-bit range wraps to 0, which draws the raw value.
        const uint32_t span = static_cast<uint32_t>(upper) - static_cast<uint32_t>(lower) + 1u;
        result = static_cast<int32_t>(static_cast<uint32_t>(lower) + GameRandom::next(seed, span));
    } else {
        // Equal or reversed bounds give the lower one without a second draw, as for a critical hit
        // with a positive high and a critPercent of 100 or less.
        result = lower;
    }
    accumulation = 0;
    return true;
}

} // namespace vx
