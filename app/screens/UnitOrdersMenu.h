#pragma once

#include "ui/Menu.h"

#include <cstdint>
#include <string>

namespace vx {

// The orders menu of the selected unit; its items ("clear", "target", "unload") command the unit
// of `unitId`. An unload is recorded on the undo stack and as a pending order of the turn.
class UnitOrdersMenu : public Menu {
    VX_PERSISTABLE(UnitOrdersMenu)

public:
    template <BinderOf<UnitOrdersMenu> Binder>
    static void bindFields(Binder& b) { b.template base<Menu>(); }

    UnitOrdersMenu() = default;

    // "unload" starts disabled, until a unit with a passenger is shown.
    bool onRestored() override;
    // Enables or disables the item "unload"; nothing without such an item.
    void setUnloadEnabled(bool enabled);
    // True disables the item "target" (a target is being chosen); nothing without such an item.
    void setTargeting(bool targeting);
    void onCommand(int type, const std::string& childName) override;

    // Back to the unit's movement, then a target handler for the unit.
    void startTarget();
    // Unloads the unit's passenger in the edit state, with its undo record and order; nothing for
    // a unit no longer there or a transport that cannot unload.
    void unload();

    // The unit the menu's items command; 0 for none.
    int32_t unitId = 0;

private:
    void setItemEnabled(const std::string& itemName, bool enabled);
};

} // namespace vx
