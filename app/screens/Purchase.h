#pragma once

#include "app/screens/UnitDetails2.h"
#include "app/screens/UnitMenu2.h"
#include "brask/ui/HasSlots.h"
#include "brask/ui/TextControl.h"
#include "brask/ui/Window.h"

#include <cstdint>
#include <memory>

namespace vx {

// The window through which the player buys a unit from one of his own units: the units for sale
// (`menu`), the card of the unit pointed at (`unitDetails`) and its notes.
class Purchase : public Window, public has_slots {
    VX_PERSISTABLE(Purchase)

public:
    static void bindFields(ObjectBinder<Purchase>& b)
    {
        b.bind("unitDetails", &Purchase::unitDetails)
            .bind("menu", &Purchase::menu)
            .bind("notes", &Purchase::notes)
            .base<Window>();
    }

    Purchase() = default;

    // Empties the card, the notes and the menu before the menu is filled for another seller.
    void reset();
    // The children that are present join the tree.
    bool onRestored() override;

    // The unit the units are bought from; 0 in a new window.
    int32_t sellerId = 0;
    std::shared_ptr<UnitDetails2> unitDetails;
    std::shared_ptr<UnitMenu2> menu;
    std::shared_ptr<TextControl> notes;
};

} // namespace vx
