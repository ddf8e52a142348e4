/*
 * A purchase button that fills its own parts and repeats pointer and click events as signals
 * carrying its window name. Parts a definition leaves out are skipped.
 */
#include "app/screens/UnitMenuItem2.h"

#include <string>

namespace vx {

VX_DEFINE_PERSISTABLE(UnitMenuItem2)
VX_REGISTER_PERSISTABLE(UnitMenuItem2)

void UnitMenuItem2::setCost(int32_t value, const std::shared_ptr<Font>& font)
{
    // Stored even without a cost text, since the menu reads it back when the gold changes.
    costValue = value;
    if (!cost)
        return;
    cost->setFont(font);
    cost->setText(std::to_string(value));
}

void UnitMenuItem2::setIcon(const std::shared_ptr<WindowVisual>& visual)
{
    if (icon)
        icon->setVisual(visual);
}

void UnitMenuItem2::onMouseOverStart()
{
    hovered(name);
    OverlayButton::onMouseOverStart();
}

void UnitMenuItem2::onMouseOffStart()
{
    unhovered(name);
    OverlayButton::onMouseOffStart();
}

void UnitMenuItem2::onButtonClicked()
{
    clicked(name);
}

bool UnitMenuItem2::onRestored()
{
    for (const auto& child : std::initializer_list<std::shared_ptr<Window>>{unitName, desc, cost, icon})
        if (child)
            addChild(false, child);
    // Qualified because this class's own clicked, which carries the name, hides the base button's
    // signal.
    OverlayButton::clicked.connect(this, &UnitMenuItem2::onButtonClicked);
    if (!OverlayButton::onRestored())
        return false;
    setState(ButtonState::enabled);
    return true;
}

} // namespace vx
