// The combat rules of Unit: sight ranges, target choice, shots, damage and healing, buffs and
// promotion.
#include "brask/Trace.h"
#include "world/LegendBuff.h"
#include "world/Unit.h"
#include "world/VeteranBuff.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// The heal of a promotion: the single-precision 0.15, widened.
constexpr double promotionHeal = static_cast<double>(0.15f);

std::shared_ptr<UnitBuff> rankBuff(bool legend)
{
    std::shared_ptr<UnitBuff> buff;
    if (legend)
        buff = std::make_shared<LegendBuff>(0.5f, 0.25f);
    else
        buff = std::make_shared<VeteranBuff>(0.25f, 0.15f);
    buff->image = legend ? "legend" : "veteran";
    return buff;
}

int32_t promotionHealAmount(int32_t hitpoints)
{
    // The widened constant lies slightly above 0.15, so 100 hit points give 15, while 50 give 7.5,
    // cut to 7.
    return static_cast<int32_t>(std::trunc(static_cast<double>(hitpoints) * promotionHeal));
}

} // namespace

// Starts from the unit's own vision and lets each buff alter the running value. Passing force as
// false keeps pending vision buffs out. A total below zero becomes 0, since the cast would
// otherwise turn it into a huge range.
uint32_t Unit::buffedVisionRange(bool& seesHidden) const
{
    seesHidden = false;
    int32_t range = static_cast<int32_t>(vision);
    for (const auto& b : buffs.buffs)
        b->visionModifier(range, seesHidden, false);
    return range < 0 ? 0u : static_cast<uint32_t>(range);
}

// The unit's own hidden flag is the starting answer, but range starts at 0 and comes from the
// buffs alone.
bool Unit::buffedHiding(int32_t& range) const
{
    bool hides = hidden;
    range = 0;
    for (const auto& b : buffs.buffs)
        b->hiding(hides, range);
    return hides;
}

void Unit::weaponRange(ValueRange& range, int32_t& bonus) const
{
    range = ValueRange();
    bonus = 0;
    if (!weapon)
        return;
    range = weapon->range;
    for (const auto& b : buffs.buffs)
        b->rangeModifier(range);
    // The bonus is the change at the high end alone: a weapon of 2 to 4 buffed to 2 to 5 gives 1.
    // Unsigned subtraction wraps where a signed one would overflow.
    bonus = static_cast<int32_t>(static_cast<uint32_t>(range.high) - static_cast<uint32_t>(weapon->range.high));
}

// An ordered target wins if it is among the candidates; otherwise the unit with the fewest hit
// points does, the earlier one on a tie. An anti-air unit narrows the choice to aircraft only when
// at least one is present. The candidates must not be null; an empty list gives null.
std::shared_ptr<Unit> Unit::chooseTarget(const std::vector<std::shared_ptr<Unit>>& candidates) const
{
    if (movement == MovementMode::PathTarget || movement == MovementMode::Pursuit) {
        for (const auto& c : candidates)
            if (c->id == target)
                return c;
    }
    const bool airOnly = ai == TargetClass::AntiAir &&
                         std::any_of(candidates.begin(), candidates.end(),
                                     [](const auto& c) { return c->unitType == UnitType::Air; });
    std::shared_ptr<Unit> best;
    for (const auto& c : candidates) {
        if (airOnly && c->unitType != UnitType::Air)
            continue;
        if (!best || c->remainingHp < best->remainingHp)
            best = c;
    }
    return best;
}

void Unit::shoot(Unit& victim, int32_t damage, bool critical)
{
    const int32_t before = victim.remainingHp;
    // Judged against the hit points before the damage is taken, so shoot has to come before
    // applyDamage for the same hit. Damage equal to what remains is fatal.
    const bool fatal = damage >= before;
    Trace::printChannels(TraceChannel::GameRules, "unit %d shoots %d for %dhp remaining %d", id, victim.id, damage,
                         before);
    if (fatal)
        Trace::printChannels(TraceChannel::GameRules, "unit %d destroyed", victim.id);
    victim.onShot(*this, damage, fatal);
    display_->fired(victim.id, damage, critical, fatal);
}

void Unit::shootGround(const HexCoord& hex) const
{
    Trace::printChannels(TraceChannel::GameRules, "shoot ground (%d,%d)", hex.x, hex.y);
}

void Unit::onShot(Unit& shooter, int32_t, bool)
{
    if (unitAi != UnitAi::PursueAny || movement == MovementMode::Pursuit || !weapon)
        return;
    ValueRange damage;
    if (!weapon->damageRangeAgainst(shooter.unitType, damage) || damage.high <= 0 || damage.low <= 0)
        return;
    Trace::print("ai unit %d forcing pursuit after being shot by %d", id, shooter.id);
    // clearPath touches neither movement nor target, so both are set after it, and the display
    // then learns the new orders in one call.
    clearPath();
    target = shooter.id;
    movement = MovementMode::Pursuit;
    lastKnownPosition = shooter.position;
    display_->setOrders(movement, lastKnownPosition);
}

// Works in 64 bits and clamps on storing, so extreme damage cannot wrap. Hit points may end below
// zero; anything under 1 sets destroyed.
void Unit::applyDamage(int32_t damage)
{
    const auto ratio = [this](int64_t hp) {
        return hitpoints == 0 ? 0.0f : static_cast<float>(hp) / static_cast<float>(hitpoints);
    };
    const int64_t after = int64_t{remainingHp} - damage;
    // Reports only the hit that crosses the half mark and leaves the unit alive. With 10 hit
    // points at most, going from 6 to 4 reports; from 4 to 3 does not.
    if (ratio(remainingHp) >= 0.5f && ratio(after) < 0.5f && after > 0)
        display_->badlyDamaged();
    remainingHp = static_cast<int32_t>(std::clamp<int64_t>(after, INT32_MIN, INT32_MAX));
    // Goes before imageNames, so the display is not sent buffs that this damage has just removed.
    buffs.removeDamageSensitive();
    display_->setBuffs(buffs.imageNames(hero));
    display_->setHitpoints(remainingHp, hitpoints);
    if (remainingHp < 1)
        destroyed = true;
}

// An amount of -1 heals fully, and a larger amount than is missing is cut down: 15 on a unit at 95
// of 100 heals 5. The amount really applied is returned, which revertPromotion needs to take back
// the same number.
int32_t Unit::heal(int32_t amount)
{
    const int64_t missing = int64_t{hitpoints} - remainingHp;
    if (amount == -1 || amount > missing)
        amount = static_cast<int32_t>(std::clamp<int64_t>(missing, INT32_MIN, INT32_MAX));
    remainingHp = static_cast<int32_t>(std::clamp<int64_t>(int64_t{remainingHp} + amount, INT32_MIN, INT32_MAX));
    display_->healed(amount);
    display_->setHitpoints(remainingHp, hitpoints);
    return amount;
}

void Unit::addBuff(std::shared_ptr<UnitBuff> buff)
{
    if (!buff)
        return;
    const bool speed = buff->kind() == BuffKind::Speed;
    buffs.add(buff);
    display_->buffAdded(buff);
    display_->setBuffs(buffs.imageNames(hero));
    if (speed)
        speedChanged();
}

void Unit::removeBuff(const std::shared_ptr<UnitBuff>& buff)
{
    if (!buff || !buffs.remove(buff.get()))
        return;
    display_->setBuffs(buffs.imageNames(hero));
    if (buff->kind() == BuffKind::Speed)
        speedChanged();
}

// Acts at exactly 2 kills (veteran) and 5 kills (legend), so it should run once per kill count; a
// second call at the same count would heal again. Old rank buffs go first, so ranks replace each
// other instead of adding up.
bool Unit::checkPromotion(int32_t& healed)
{
    if (hero || (kills != 2 && kills != 5))
        return false;
    buffs.removeRankBuffs();
    addBuff(rankBuff(kills == 5));
    healed = heal(promotionHealAmount(hitpoints));
    return true;
}

// Undoes checkPromotion and needs kills still at the count that earned the rank, with healed as
// that call returned it. Losing legend brings veteran back; losing veteran leaves no rank buff.
bool Unit::revertPromotion(int32_t healed)
{
    if (hero || (kills != 2 && kills != 5))
        return false;
    buffs.removeRankBuffs();
    if (kills == 5)
        addBuff(rankBuff(false));
    applyDamage(healed);
    return true;
}

void Unit::speedChanged()
{
    rebuildTickCosts();
    // The counters are keyed by the buffed speed fraction, so after a speed change each cost
    // sequence starts from its beginning.
    terrainCostCounters.clear();
}

} // namespace vx
