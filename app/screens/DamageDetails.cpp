/*
 * Turns a weapon's already computed numbers into short texts and puts them in a table of four
 * target classes. Each row is written in one call, which picks the three texts by class index and
 * formats them through the static helpers. Those helpers touch no window state, so they can be
 * used without a table. A text that is absent is skipped.
 */
#include "app/screens/DamageDetails.h"

#include "world/ValueRange.h"

#include <array>
#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(DamageDetails)
VX_REGISTER_PERSISTABLE(DamageDetails)

namespace {

void setTo(const std::shared_ptr<TextControl>& text, const std::string& value)
{
    if (text)
        text->setText(value);
}

} // namespace

std::string DamageDetails::modifierText(float modifier)
{
    // Only an exact zero is blank: 0.004 passes this test and reads "+0%".
    if (modifier == 0.0f)
        return "";
    // The float widened before the product: a modifier of 0.29f (0.28999999) reads +28%, as the game
    // has always shown it.
    const double percent = static_cast<double>(modifier) * 100.0;
    char buffer[128];
    // The cast drops the fraction toward zero, so -0.125 reads "-12%".
    std::snprintf(buffer, sizeof buffer, "%+d%%", static_cast<int>(percent));
    return buffer;
}

std::string DamageDetails::rangeText(const ValueRange& damage)
{
    // Only the upper bound decides that there is no damage; averageText makes the same test, so
    // "-" stands beside a blank average.
    if (damage.high <= 0)
        return "-";
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d-%d", damage.low, damage.high);
    return buffer;
}

std::string DamageDetails::averageText(const ValueRange& damage, float shotsPerTurn)
{
    if (damage.high <= 0)
        return "";
    // For 10-15 at 1.25 shots, mid is 12.5, shots become 1.5, and 18.75 plus 0.5 is cut to "19".
    const float mid = static_cast<float>(damage.low) + static_cast<float>(damage.high - damage.low) * 0.5f;
    // Shots per turn to the nearest half, a quarter going up.
    const float shots = static_cast<float>(static_cast<int>(2.0f * shotsPerTurn + 0.5f)) * 0.5f;
    const float average = shots * mid + 0.5f;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(average));
    return buffer;
}

void DamageDetails::setRow(int targetClass, const ValueRange& damage, float modifier, float shotsPerTurn)
{
    // The class indexes the arrays below, so it must be checked first.
    if (targetClass < 0 || targetClass > 3)
        return;
    const std::array<std::shared_ptr<TextControl>*, 4> ranges{&ground, &air, &infantry, &building};
    const std::array<std::shared_ptr<TextControl>*, 4> deltas{&groundDelta, &airDelta, &infantryDelta, &buildingDelta};
    const std::array<std::shared_ptr<TextControl>*, 4> averages{&groundAvg, &airAvg, &infantryAvg, &buildingAvg};
    const std::shared_ptr<TextControl>& delta = *deltas[static_cast<size_t>(targetClass)];
    if (delta) {
        delta->setFont(plusFont);
        // A zero modifier keeps plusFont, unseen because its text is empty.
        if (modifier < 0.0f)
            delta->setFont(minusFont);
    }
    setTo(delta, modifierText(modifier));
    setTo(*ranges[static_cast<size_t>(targetClass)], rangeText(damage));
    setTo(*averages[static_cast<size_t>(targetClass)], averageText(damage, shotsPerTurn));
}

void DamageDetails::clear()
{
    for (const auto* text : {&ground, &air, &infantry, &building, &groundDelta, &airDelta, &infantryDelta,
             &buildingDelta, &groundAvg, &airAvg, &infantryAvg, &buildingAvg})
        setTo(*text, "");
}

bool DamageDetails::onRestored()
{
    for (const auto* text : {&ground, &air, &infantry, &building, &groundDelta, &airDelta, &infantryDelta,
             &buildingDelta, &groundAvg, &airAvg, &infantryAvg, &buildingAvg})
        addChild(false, *text);
    return Window::onRestored();
}

} // namespace vx
