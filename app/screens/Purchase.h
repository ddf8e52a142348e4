#pragma once

#include "app/screens/UnitDetails2.h"
#include "app/screens/UnitMenu2.h"
#include "brask/HasSlots.h"
#include "ui/TextControl.h"
#include "ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class Unit;

// The window through which the player buys a unit from one of his own units: the units for sale
// (`menu`), the card of the unit pointed at (`unitDetails`) and its notes. A purchase that starts
// closes the window; a refused one leaves it open.
class Purchase : public Window, public has_slots {
    VX_PERSISTABLE(Purchase)

public:
    template <BinderOf<Purchase> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("menu", &Purchase::menu)
            .bind("unitDetails", &Purchase::unitDetails)
            .bind("notes", &Purchase::notes)
            .template base<Window>();
    }

    Purchase() = default;

    // The definition a unit of the menu is bought as.
    static std::string definitionOf(const Unit& unit);

    // Empties the card, the notes and the menu before the menu is filled for another seller.
    void reset();
    // The children join the tree and the menu's signals are connected.
    bool onRestored() override;

    // The unit the units are bought from; 0 in a new window.
    int32_t sellerId = 0;
    std::shared_ptr<UnitMenu2> menu;
    std::shared_ptr<UnitDetails2> unitDetails;
    std::shared_ptr<TextControl> notes;

private:
    void onUnitHovered(const Unit& unit);
    void onHoverEnded();
    void onUnitChosen(const Unit& unit);
};

} // namespace vx
