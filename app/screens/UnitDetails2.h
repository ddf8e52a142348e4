#pragma once

#include "brask/ui/Window.h"

#include <cstdint>
#include <string>

namespace vx {

class Unit;

// The sheet of the selected unit.
class UnitDetails2 : public Window {
    VX_PERSISTABLE(UnitDetails2)

public:
    static void bindFields(ObjectBinder<UnitDetails2>& b) { b.base<Window>(); }

    UnitDetails2() = default;

    // Takes the unit shown on the sheet.
    void showUnit(const Unit& unit);
    // An empty sheet.
    void clear()
    {
        unitId = 0;
        unitName.clear();
    }

    // The unit shown; 0 before any.
    int32_t unitId = 0;
    std::string unitName;
};

} // namespace vx
