/*
 * Formats one unit's statistics into the texts of a card. showUnit reads the unit and its buffs
 * and hands the figures to small setters; those for vision, range and movement write a base value
 * and a separate delta beside it. Texts that the definition lacks are skipped. The bound parts
 * join the window tree in onRestored.
 */
#include "app/screens/UnitDetails2.h"

#include "world/Unit.h"
#include "world/UnitType.h"
#include "world/ValueRange.h"
#include "world/Weapon.h"

#include <cstdio>
#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitDetails2)
VX_REGISTER_PERSISTABLE(UnitDetails2)

namespace {

void setTo(const std::shared_ptr<TextControl>& text, const std::string& value)
{
    if (text)
        text->setText(value);
}

std::string number(int32_t value)
{
    return std::to_string(value);
}

// "%+d" with the suffix.
std::string signedNumber(int32_t value, const char* suffix)
{
    // The suffix is an argument and not part of the format, so a percent sign comes out as it is:
    // 5 with "%" gives "+5%".
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%+d%s", value, suffix);
    return buffer;
}

// One digit after the point, with a plus on positive values when the sign is asked for: 1.5 gives
// "1.5" or "+1.5".
std::string oneDecimal(float value, bool sign)
{
    char buffer[128];
    if (sign)
        std::snprintf(buffer, sizeof buffer, "%+.1f", static_cast<double>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

} // namespace

void UnitDetails2::setDelta(const std::shared_ptr<TextControl>& text, int32_t modifier, const char* suffix)
{
    if (modifier == 0) {
        setTo(text, "");
        return;
    }
    // Zero has already returned, so a modifier that is not positive is negative here.
    if (text)
        text->setFont(modifier > 0 ? plusFont : minusFont);
    setTo(text, signedNumber(modifier, suffix));
}

void UnitDetails2::setHitpoints(int32_t remaining, int32_t maximum)
{
    setTo(hitpoints, number(remaining) + "/" + number(maximum));
}

void UnitDetails2::setVision(int32_t base, int32_t modifier)
{
    setTo(vision, number(base));
    setDelta(visionDelta, modifier, "");
}

void UnitDetails2::setRange(const ValueRange& weaponRange, int32_t bonus)
{
    setTo(range, number(weaponRange.low) + "-" + number(weaponRange.high));
    setDelta(rangeDelta, bonus, "");
}

void UnitDetails2::setMovement(float speed, float bonus, bool canMove)
{
    setTo(movement, oneDecimal(speed, false));
    // Being unable to move goes before any speed bonus: the delta then holds the marker in the
    // minus font, whatever the bonus is.
    if (!canMove) {
        if (movementDelta)
            movementDelta->setFont(minusFont);
        setTo(movementDelta, "[imb]");
    } else if (bonus != 0.0f) {
        if (movementDelta)
            movementDelta->setFont(bonus > 0.0f ? plusFont : minusFont);
        // The bonus is a fraction of the speed, so the delta is their product: speed 4.0 with
        // bonus 0.25 gives "+1.0", with -0.25 "-1.0".
        setTo(movementDelta, oneDecimal(speed * bonus, true));
    } else {
        setTo(movementDelta, "");
    }
}

void UnitDetails2::setArmor(float modifier)
{
    // The fraction becomes a whole percentage, cut toward zero by the cast: 0.25 gives "+25%",
    // while 0.004 gives 0 and so an empty text.
    setDelta(armor, static_cast<int32_t>(static_cast<double>(modifier) * 100.0), "%");
}

void UnitDetails2::setKills(int32_t count)
{
    setTo(kills, number(count));
}

void UnitDetails2::setShotsPerTurn(float ratio)
{
    setTo(shotsPerTurn, number(static_cast<int32_t>(ratio)));
}

void UnitDetails2::showUnit(const Unit& unit)
{
    setTo(title, unit.displayName());
    setHitpoints(unit.remainingHp, unit.hitpoints);
    setVision(static_cast<int32_t>(unit.vision), unit.buffs.visionModifier());
    // A null visual is passed for a unit that is no hero, so that the badge of a hero shown before
    // is replaced.
    if (rank)
        rank->setVisual(unit.hero ? hero : nullptr);

    ValueRange reach;
    int32_t bonus = 0;
    unit.weaponRange(reach, bonus);
    setRange(reach, bonus);

    float speed = 0.0f;
    float speedBonus = 0.0f;
    const bool canMove = unit.speedInfo(speed, speedBonus);
    setMovement(speed, speedBonus, canMove);
    setArmor(unit.buffs.armorModifier());
    setKills(unit.kills);

    float ratio = 0.0f;
    // The check on y keeps zero out of the divisor. Without a weapon, or with y at 0, the ratio
    // stays 0; x 3 and y 1 give 3.
    if (unit.weapon && unit.weapon->shotsPerTurn.y > 0)
        ratio = static_cast<float>(unit.weapon->shotsPerTurn.x) / static_cast<float>(unit.weapon->shotsPerTurn.y);
    setShotsPerTurn(ratio);

    if (!damage)
        return;
    for (const UnitType kind : {UnitType::Ground, UnitType::Air, UnitType::Infantry, UnitType::Building}) {
        ValueRange hits;
        // Without a weapon, or when the weapon reports no range against this kind, the row gets a
        // default range in place of whatever the call left in hits.
        if (!unit.weapon || !unit.weapon->damageRangeAgainst(kind, hits))
            hits = ValueRange();
        float firepower = 0.0f;
        // The modifiers of all buffs add up for each kind: 0.25 and 0.5 give 0.75.
        for (const auto& buff : unit.buffs.buffs)
            firepower += buff->firepowerModifier(kind);
        // The enum value serves as the row index, so renumbering UnitType would move the rows of
        // the damage table.
        damage->setRow(static_cast<int>(kind), hits, firepower, ratio);
    }
}

void UnitDetails2::clear()
{
    if (rank) {
        rank->clearPendingEvents();
        rank->executeEvent("close");
    }
    for (const auto* text : {&title, &vision, &hitpoints, &visionDelta, &range, &rangeDelta, &movement,
             &movementDelta, &armor, &kills, &shotsPerTurn})
        setTo(*text, "");
    if (damage)
        damage->clear();
}

bool UnitDetails2::onRestored()
{
    for (const auto& child : std::initializer_list<std::shared_ptr<Window>>{rank, title, hitpoints,
             vision, visionDelta, range, rangeDelta, movement, movementDelta, armor, kills, shotsPerTurn, damage})
        addChild(false, child);
    return Window::onRestored();
}

} // namespace vx
