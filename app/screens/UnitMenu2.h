#pragma once

#include "brask/ui/HasSlots.h"
#include "brask/ui/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The purchase menu's list of units for sale, one entry per unit name, and the gold the player
// has to buy them with.
class UnitMenu2 : public Window, public has_slots {
    VX_PERSISTABLE(UnitMenu2)

public:
    static void bindFields(ObjectBinder<UnitMenu2>& b) { b.base<Window>(); }

    UnitMenu2() = default;

    // Appends the unit of the definition "units/" + name.
    void addUnitItem(const std::string& unitName);
    // Drops every entry.
    void clear() { unitNames.clear(); }
    // The player's gold, against which the units' costs are compared.
    void setGold(int32_t amount) { gold = amount; }

    int32_t gold = 9999;
    std::vector<std::string> unitNames;
};

} // namespace vx
