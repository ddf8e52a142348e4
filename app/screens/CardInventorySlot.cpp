/*
 * Shows one card of a collection with its number of copies and reports the mouse through signals.
 * The owner sets the card first and then the count: setCard puts the count back to 0, and a
 * changed count shows only after refreshCount.
 */
#include "app/screens/CardInventorySlot.h"

#include "app/game/CardDefinition.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "world/cards/CardDesc.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CardInventorySlot)
VX_REGISTER_PERSISTABLE(CardInventorySlot)

bool CardInventorySlot::setCard(const std::string& name)
{
    count = 0;
    std::shared_ptr<CardDefinition> definition;
    const bool found = CardDefinition::restore(name, definition);
    if (found) {
        cardName = name;
        setVisual(definition->image);
        const std::shared_ptr<CardDesc> desc = definition->desc();
        // A card without a descriptor clears the category, so that of the previous card does not
        // linger.
        category = desc ? desc->category : std::string();
        setShown(true, false);
    }
    refreshCount();
    return found;
}

void CardInventorySlot::refreshCount()
{
    countText->setText(std::to_string(count));
    // Without a picture there is nothing to dim, and the text's visibility stays as it was.
    if (!visual)
        return;
    visual->setDisabled(count == 0);
    countText->setShown(count > 0, false);
}

void CardInventorySlot::onMouseOverStart()
{
    slotMouseOn(cardName);
    OverlayButton::onMouseOverStart();
}

void CardInventorySlot::onMouseOffStart()
{
    slotMouseOff();
    OverlayButton::onMouseOffStart();
}

void CardInventorySlot::click()
{
    if (!enabled)
        return;
    InputHandlerStack::instance()->popToLabel("base");
    slotClicked(cardName);
}

bool CardInventorySlot::onRestored()
{
    // refreshCount writes to this text without a null check, so a slot must not come through
    // without it.
    if (!countText) {
        Trace::print("card inventory slot %s has no count", name.c_str());
        return false;
    }
    addChild(false, countText);
    return OverlayButton::onRestored();
}

} // namespace vx
