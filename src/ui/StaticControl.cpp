/*
 * Swaps the window's visual between two persisted looks as the enabled flag changes.
 */
#include "ui/StaticControl.h"

namespace vx {

VX_DEFINE_PERSISTABLE(StaticControl)
VX_REGISTER_PERSISTABLE(StaticControl)

void StaticControl::bindFields(ObjectBinder<StaticControl>& b)
{
    b.bind("enabled", &StaticControl::enabledVisual).bind("disabled", &StaticControl::disabledVisual).base<Control>();
}

bool StaticControl::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    // Runs first because it computes the absoluteRect that both looks are sized to.
    const bool result = Window::layout(screenSize, parentRect);
    // The hidden look is sized too, so a later swap needs no new layout.
    for (const auto* look : {&enabledVisual, &disabledVisual}) {
        if (*look)
            (*look)->resize(screenSize, absoluteRect);
    }
    return result;
}

void StaticControl::setEnabled(bool enable)
{
    // The old flag is compared here, before the base class receives the new one.
    if (enabled && !enable)
        setVisual(disabledVisual);
    else if (!enabled && enable)
        setVisual(enabledVisual);
    Control::setEnabled(enable);
}

bool StaticControl::onRestored()
{
    setVisual(enabled ? enabledVisual : disabledVisual);
    return Control::onRestored();
}

} // namespace vx
