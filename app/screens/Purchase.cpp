/*
 * Connects the unit menu to the card, the notes and the purchase. Hovering fills the card and
 * notes, the end of hovering empties them, and a choice runs BuyAndPlace with sellerId.
 */
#include "app/screens/Purchase.h"

#include "app/game/BuyAndPlace.h"
#include "world/Unit.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Purchase)
VX_REGISTER_PERSISTABLE(Purchase)

std::string Purchase::definitionOf(const Unit& unit)
{
    // A unit named "scout" is bought as "units/scout".
    return "units/" + unit.name;
}

void Purchase::reset()
{
    if (unitDetails)
        unitDetails->clear();
    if (notes)
        notes->setText("");
    if (menu)
        menu->clear();
}

bool Purchase::onRestored()
{
    addChild(false, menu);
    addChild(false, unitDetails);
    addChild(false, notes);
    if (menu) {
        menu->unitHovered.connect(this, &Purchase::onUnitHovered);
        menu->hoverEnded.connect(this, &Purchase::onHoverEnded);
        menu->unitChosen.connect(this, &Purchase::onUnitChosen);
    }
    return Window::onRestored();
}

void Purchase::onUnitHovered(const Unit& unit)
{
    if (unitDetails)
        unitDetails->showUnit(unit);
    if (notes)
        notes->setText(unit.notes);
}

void Purchase::onHoverEnded()
{
    if (unitDetails)
        unitDetails->clear();
    if (notes)
        notes->setText("");
}

void Purchase::onUnitChosen(const Unit& unit)
{
    if (BuyAndPlace(sellerId, definitionOf(unit)).run() == ActOutcome::refused)
        return;
    // Only a refused outcome returns above; after each other one, events still pending are dropped
    // before the window executes its own "close".
    clearPendingEvents();
    executeEvent("close");
}

} // namespace vx
