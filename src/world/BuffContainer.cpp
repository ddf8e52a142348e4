/*
 * Answers a unit's rule questions by folding the modifiers of its held buffs into one result: a
 * sum for firepower and vision, a product for armour and speed, a single veto for shooting and
 * moving. canAdd only judges and add only appends, so a caller that wants the stacking rule kept
 * must ask canAdd first. expireBuffs and hitpointChange also drop buffs while they walk the list,
 * and report whether a speed buff was among those dropped.
 */
#include "world/BuffContainer.h"

#include "brask/math/Truncate.h"

#include <algorithm>
#include <numeric>

namespace vx {

VX_DEFINE_PERSISTABLE(BuffContainer)
VX_REGISTER_PERSISTABLE(BuffContainer)

namespace {

// Multiplies as unsigned because signed overflow is undefined; a product that is too large wraps
// around instead.
int32_t wrapMul(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

} // namespace

bool BuffContainer::canAdd(const UnitBuff& buff) const
{
    const BuffKind newKind = buff.kind();
    for (const auto& held : buffs) {
        const BuffKind heldKind = held->kind();
        // A held speed buff refuses any second one, whether buff or debuff, and conflicts with no
        // other kind.
        if (heldKind == BuffKind::Speed) {
            if (newKind == BuffKind::Speed)
                return false;
            continue;
        }
        // Marks never block each other. The rule looks only at what is already held, so a mark can
        // still join a held visibility buff.
        if (heldKind == BuffKind::Mark) {
            if (newKind == BuffKind::Visibility)
                return false;
            continue;
        }
        // Armour of 0.25 and armour of -0.25 can be held together, since one is a buff and the
        // other a debuff; a second positive one is refused.
        if (heldKind == newKind && held->isDebuff() == buff.isDebuff())
            return false;
    }
    return true;
}

bool BuffContainer::add(std::shared_ptr<UnitBuff> buff)
{
    // The pointer must not be null: the other methods call through the entries without checking.
    buffs.push_back(std::move(buff));
    return true;
}

bool BuffContainer::remove(const UnitBuff* buff)
{
    const auto it = std::find_if(buffs.begin(), buffs.end(), [&](const auto& b) { return b.get() == buff; });
    if (it == buffs.end())
        return false;
    buffs.erase(it);
    return true;
}

void BuffContainer::removeByName(const std::string& name)
{
    std::erase_if(buffs, [&](const auto& b) { return b->name == name; });
}

void BuffContainer::removeRankBuffs()
{
    std::erase_if(buffs, [](const auto& b) { return b->kind() == BuffKind::Rank; });
}

void BuffContainer::removeDamageSensitive()
{
    std::erase_if(buffs, [](const auto& b) { return b->removedOnDamage(); });
}

bool BuffContainer::expireBuffs()
{
    bool speedRemoved = false;
    // The predicate does the counting down itself. erase_if calls it exactly once per element, so
    // each buff loses one step per call.
    std::erase_if(buffs, [&](const auto& b) {
        if (!b->tickTimeToLive())
            return false;
        speedRemoved = speedRemoved || b->kind() == BuffKind::Speed;
        return true;
    });
    return speedRemoved;
}

bool BuffContainer::hitpointChange(int32_t& change)
{
    change = 0;
    bool speedRemoved = false;
    // Each buff adds to change through the reference, including one that is dropped in this same
    // pass.
    std::erase_if(buffs, [&](const auto& b) {
        if (!b->hitpointModifier(change))
            return false;
        speedRemoved = speedRemoved || b->kind() == BuffKind::Speed;
        return true;
    });
    return speedRemoved;
}

void BuffContainer::applyFirepower(UnitType target, int32_t& low, int32_t& high) const
{
    if (buffs.empty())
        return;
    // Modifiers add up rather than multiply: two of 0.25 give 1.5, so a range of 10 to 15 becomes
    // 15 to 23. The added 0.5 makes the truncation round to nearest for values that aren't
    // negative.
    float f = 1.0f;
    for (const auto& b : buffs)
        f = f + b->firepowerModifier(target);
    const double factor = f;
    low = truncToInt(static_cast<double>(low) * factor + 0.5);
    high = truncToInt(factor * static_cast<double>(high) + 0.5);
}

float BuffContainer::armorFactor() const
{
    // Each product kept in single precision, as the armour rules are defined.
    float x = 1.0f;
    // Armour of 0.25 and 0.5 leaves 0.75 * 0.5 = 0.375, so 40 damage becomes 15. A negative
    // fraction gives a factor above 1 and raises the damage.
    for (const auto& b : buffs)
        x = (1.0f - b->armorModifier()) * x;
    return x;
}

void BuffContainer::applyArmor(int32_t& damage) const
{
    if (buffs.empty())
        return;
    const double x = armorFactor();
    damage = truncToInt(static_cast<double>(damage) * x + 0.5);
}

float BuffContainer::armorModifier() const
{
    const double x = armorFactor();
    // The small offset is part of the result: a factor of 0.375 gives about 0.626, and a unit
    // without buffs gets about 0.001.
    return static_cast<float>(1.0 - x + static_cast<double>(0.001f));
}

int32_t BuffContainer::visionModifier() const
{
    int32_t vision = 0;
    bool canSeeHidden = false;
    for (const auto& b : buffs)
        b->visionModifier(vision, canSeeHidden, true);
    return vision;
}

bool BuffContainer::combineSpeed(Vector2i& fraction) const
{
    // A fraction of (2, 1) with one speed buff of (3, 2) becomes (6, 2) and reduces to (3, 1).
    // Without buffs the fraction is still reduced, so the result can be true then too.
    int32_t x = 1;
    int32_t y = 1;
    for (const auto& b : buffs) {
        const Vector2i m = b->speedModifier();
        x = wrapMul(x, m.x);
        y = wrapMul(y, m.y);
    }
    fraction.x = wrapMul(fraction.x, x);
    fraction.y = wrapMul(fraction.y, y);
    return reduceFraction(fraction.x, fraction.y);
}

void BuffContainer::buffedCanShoot(bool& flag) const
{
    for (const auto& b : buffs)
        if (!b->canShoot())
            flag = false;
}

bool BuffContainer::buffedCanMove() const
{
    return std::all_of(buffs.begin(), buffs.end(), [](const auto& b) { return b->canMove(); });
}

bool BuffContainer::isMarked() const
{
    return std::any_of(buffs.begin(), buffs.end(), [](const auto& b) { return b->marksUnit(); });
}

std::vector<std::string> BuffContainer::imageNames(bool hero) const
{
    std::vector<std::string> names;
    if (hero)
        names.emplace_back("hero");
    // Two passes over the same list put the rank images first while keeping each group oldest
    // first.
    for (const auto& b : buffs)
        if (b->kind() == BuffKind::Rank)
            names.push_back(b->imageName());
    for (const auto& b : buffs)
        if (b->kind() != BuffKind::Rank)
            names.push_back(b->imageName());
    return names;
}

bool BuffContainer::reduceFraction(int32_t& a, int32_t& b)
{
    // k divides both a and b exactly when it divides their greatest common divisor g, and after a
    // division by k that divisor is g / k. No k above g divides it (unless both are 0), so the
    // search starts at g: the same divisions as trying every k from 100 down, in the same order.
    uint32_t g = std::gcd(static_cast<uint32_t>(a < 0 ? -int64_t{a} : a), static_cast<uint32_t>(b < 0 ? -int64_t{b} : b));
    bool divided = false;
    // For 20000 and 10000, k = 100 leaves 200 and 100, k = 50 leaves 4 and 2, and k = 2 leaves 2
    // and 1. Coprime values skip the loop and return false. When both are 0 every k divides, so
    // they stay 0 and the result is true.
    for (uint32_t k = g == 0 ? 100 : std::min<uint32_t>(g, 100); k >= 2; --k) {
        if (g % k == 0) {
            a /= static_cast<int32_t>(k);
            b /= static_cast<int32_t>(k);
            g /= k;
            divided = true;
        }
    }
    return divided;
}

} // namespace vx
