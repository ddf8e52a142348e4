#pragma once

#include "brask/ui/Window.h"

#include <cstdint>

namespace vx {

// The orders menu of the selected unit; its items command the unit of `unitId`.
class UnitOrdersMenu : public Window {
    VX_PERSISTABLE(UnitOrdersMenu)

public:
    static void bindFields(ObjectBinder<UnitOrdersMenu>& b) { b.base<Window>(); }

    UnitOrdersMenu() = default;

    // True disables the item "target" (a target is being chosen, or the unit has no weapon);
    // nothing without such an item.
    void setTargeting(bool targeting);

    // The unit the menu's items command; 0 for none.
    int32_t unitId = 0;
};

} // namespace vx
