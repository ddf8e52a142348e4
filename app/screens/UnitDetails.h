#pragma once

#include "brask/HasSlots.h"
#include "ui/OverlayButton.h"
#include "ui/TextBackground.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>

namespace vx {

class Unit;

// A details panel for one unit: its type, description, hit points, range, vision and buffs, and an
// "unload" button that unloads a loaded transport during turn editing, recorded on the undo stack
// like every other edit of the turn.
class UnitDetails : public Window, public has_slots {
    VX_PERSISTABLE(UnitDetails)

public:
    template <BinderOf<UnitDetails> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitType", &UnitDetails::unitType)
            .bind("details", &UnitDetails::details)
            .bind("hp", &UnitDetails::hp)
            .bind("range", &UnitDetails::range)
            .bind("vision", &UnitDetails::vision)
            .bind("buffs", &UnitDetails::buffs)
            .bind("unload", &UnitDetails::unload)
            .template base<Window>();
    }

    UnitDetails() = default;

    // Adds the type, the description, the buffs and the unload button (disabled) that the
    // definition has, and connects the button.
    bool onRestored() override;
    // Disabling disables the unload button; enabling makes it usable again for a loaded transport.
    void setEnabled(bool enabled) override;

    // Shows the unit: its texts, and "unload" enabled when it carries a passenger.
    void setUnit(const Unit& unit);
    // The unload button: back to the selected unit, the transport unloaded in the edit state with
    // its undo record and order; the button is disabled in every case.
    void unloadUnit();

    std::shared_ptr<TextControl> unitType;
    std::shared_ptr<TextControl> details;
    std::shared_ptr<TextControl> hp;
    std::shared_ptr<TextControl> range;
    std::shared_ptr<TextControl> vision;
    std::shared_ptr<TextBackground> buffs;
    std::shared_ptr<OverlayButton> unload;
    int32_t unitId = 0;
    // The unit shown carries a passenger.
    bool loaded = false;

private:
    void setUnloadEnabled(bool enabled);
};

} // namespace vx
