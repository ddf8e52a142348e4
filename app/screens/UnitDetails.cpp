/*
 * Shows one unit's figures and unloads it on request. setUnit stores the unit's id and whether it
 * carries a passenger; the button's handler later works from that id, and setEnabled combines the
 * stored flag with the wanted state. Texts and buttons that the definition lacks are skipped.
 */
#include "app/screens/UnitDetails.h"

#include "app/game/TransportUnload.h"
#include "brask/InputHandlerStack.h"
#include "world/Unit.h"
#include "world/ValueRange.h"

#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitDetails)
VX_REGISTER_PERSISTABLE(UnitDetails)

namespace {

void writeText(const std::shared_ptr<TextControl>& control, const std::string& text)
{
    if (control)
        control->setText(text);
}

} // namespace

bool UnitDetails::onRestored()
{
    // A definition may leave a part out; the others still work.
    for (const std::shared_ptr<Window>& part : {std::shared_ptr<Window>(unitType), std::shared_ptr<Window>(details),
             std::shared_ptr<Window>(buffs), std::shared_ptr<Window>(unload)}) {
        if (part)
            addChild(false, part);
    }
    if (unload)
        unload->clicked.connect(this, &UnitDetails::unloadUnit);
    setUnloadEnabled(false);
    return true;
}

void UnitDetails::setEnabled(bool enabled)
{
    setUnloadEnabled(enabled && loaded);
}

void UnitDetails::setUnit(const Unit& unit)
{
    unitId = unit.id;
    writeText(unitType, unit.displayName());
    writeText(details, unit.description);
    // Remaining hit points before the full ones: 7 left of 10 reads "7/10".
    writeText(hp, std::to_string(unit.remainingHp) + "/" + std::to_string(unit.hitpoints));
    ValueRange reach;
    // weaponRange needs somewhere to put the bonus, but this panel does not show it.
    int32_t bonus = 0;
    unit.weaponRange(reach, bonus);
    writeText(range, std::to_string(reach.low) + "-" + std::to_string(reach.high));
    bool seesHidden = false;
    writeText(vision, std::to_string(unit.visionRange(seesHidden)));
    if (buffs && buffs->textControl) {
        std::string names;
        // The names are joined with a comma and a space: A and B give "A, B", and a unit without
        // buffs gives an empty text.
        for (const auto& buff : unit.buffs.buffs)
            names += (names.empty() ? "" : ", ") + buff->name;
        buffs->textControl->setText(names);
    }
    loaded = unit.hasPassenger();
    setUnloadEnabled(loaded);
}

void UnitDetails::unloadUnit()
{
    InputHandlerStack::instance()->popToLabel("selected");
    unloadTransportRecorded(unitId);
    // Cleared so that a later setEnabled(true) leaves the button off until setUnit shows a loaded
    // unit again.
    loaded = false;
    setUnloadEnabled(false);
}

void UnitDetails::setUnloadEnabled(bool enabled)
{
    if (unload)
        unload->setEnabled(enabled);
}

} // namespace vx
