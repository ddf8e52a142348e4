/*
 * Shows one card's icon and turns mouse events into signals, so the container decides what
 * pointing and clicking mean.
 */
#include "app/screens/CardControl.h"

#include "app/game/CardDefinition.h"
#include "brask/InputHandlerStack.h"

#include <memory>

namespace vx {

VX_DEFINE_PERSISTABLE(CardControl)
VX_REGISTER_PERSISTABLE(CardControl)

bool CardControl::setCard(const std::string& name)
{
    cardName = name;
    std::shared_ptr<CardDefinition> definition;
    // The empty name is tested first, so clearing a control looks up no definition.
    if (name.empty() || !CardDefinition::restore(name, definition)) {
        setShown(false, false);
        return false;
    }
    setVisual(definition->icon);
    setShown(true, false);
    return true;
}

void CardControl::onMouseOverStart()
{
    if (cardName.empty())
        return;
    mouseOn(cardName);
    OverlayButton::onMouseOverStart();
}

void CardControl::onMouseOffStart()
{
    // Sent without testing cardName, so a control emptied while pointed at can still tell its
    // container that the mouse left.
    mouseOff();
    OverlayButton::onMouseOffStart();
}

void CardControl::click()
{
    if (!enabled)
        return;
    executeEvent("activate");
    InputHandlerStack::instance()->popToLabel("base");
    clicked(cardName, slotIndex);
}

} // namespace vx
