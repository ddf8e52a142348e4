#pragma once

#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

class ValueRange;

// The damage table of a unit's weapon: per target class (0 ground, 1 air, 2 infantry, 3 building)
// the damage range, the firepower modifier of the unit's buffs and the average damage per turn.
// The unit card works the numbers out; this window only formats them.
class DamageDetails : public Window {
    VX_PERSISTABLE(DamageDetails)

public:
    template <BinderOf<DamageDetails> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("ground", &DamageDetails::ground)
            .bind("air", &DamageDetails::air)
            .bind("infantry", &DamageDetails::infantry)
            .bind("building", &DamageDetails::building)
            .bind("groundDelta", &DamageDetails::groundDelta)
            .bind("airDelta", &DamageDetails::airDelta)
            .bind("infantryDelta", &DamageDetails::infantryDelta)
            .bind("buildingDelta", &DamageDetails::buildingDelta)
            .bind("groundAvg", &DamageDetails::groundAvg)
            .bind("airAvg", &DamageDetails::airAvg)
            .bind("infantryAvg", &DamageDetails::infantryAvg)
            .bind("buildingAvg", &DamageDetails::buildingAvg)
            .bind("plusFont", &DamageDetails::plusFont)
            .bind("minusFont", &DamageDetails::minusFont)
            .template base<Window>();
    }

    DamageDetails() = default;

    // One row: modifier is a fraction (0.25 for +25 %), shotsPerTurn the weapon's shots divided by
    // its turns. A class outside 0 to 3 changes nothing.
    void setRow(int targetClass, const ValueRange& damage, float modifier, float shotsPerTurn);
    // Empties all twelve texts; the fonts stay.
    void clear();
    // The twelve texts join the tree (ranges, modifiers, averages); the fonts are not children.
    bool onRestored() override;

    // The texts of the table, each "" when never set: modifier "%+d%%", range "%d-%d" or "-",
    // average "%d".
    static std::string modifierText(float modifier);
    static std::string rangeText(const ValueRange& damage);
    static std::string averageText(const ValueRange& damage, float shotsPerTurn);

    std::shared_ptr<TextControl> ground, air, infantry, building;
    std::shared_ptr<TextControl> groundDelta, airDelta, infantryDelta, buildingDelta;
    std::shared_ptr<TextControl> groundAvg, airAvg, infantryAvg, buildingAvg;
    std::shared_ptr<Font> plusFont;
    std::shared_ptr<Font> minusFont;
};

} // namespace vx
