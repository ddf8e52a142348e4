#include "ui/ButtonControl.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ButtonControl)
VX_REGISTER_PERSISTABLE(ButtonControl)

void ButtonControl::bindFields(ObjectBinder<ButtonControl>& b)
{
    b.bind("highlighted", &ButtonControl::highlightedVisual)
        .bind("selected", &ButtonControl::selectedVisual)
        .bind("enabled", &ButtonControl::enabledVisual)
        .bind("disabled", &ButtonControl::disabledVisual)
        .bind("tooltip", &ButtonControl::tooltip)
        .bind("tooltipDelay", &ButtonControl::tooltipDelay)
        .bind("toggle", &ButtonControl::toggle)
        .base<Control>();
}

bool ButtonControl::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    for (const auto* look : {&highlightedVisual, &selectedVisual, &enabledVisual, &disabledVisual}) {
        if (*look)
            (*look)->resize(screenSize, absoluteRect);
    }
    return result;
}

void ButtonControl::setVisual(const std::shared_ptr<WindowVisual>& newVisual)
{
    Window::setVisual(newVisual);
    enabledVisual = newVisual;
}

void ButtonControl::setState(ButtonState newState)
{
    state = newState;
    if (!enabled)
        return;
    std::shared_ptr<WindowVisual> look;
    switch (state) {
    case ButtonState::enabled:
        look = enabledVisual;
        break;
    case ButtonState::highlighted:
        look = highlightedVisual;
        break;
    case ButtonState::selected:
        look = selectedVisual;
        break;
    case ButtonState::disabled:
        look = disabledVisual;
        break;
    }
    Window::setVisual(look ? look : enabledVisual);
}

void ButtonControl::setEnabled(bool enable)
{
    enabled = enable;
    if (enable)
        setState(state);
    else
        Window::setVisual(disabledVisual); // even when empty: then the button draws no visual
    // Definitions may put the tooltip among the children under this name.
    std::shared_ptr<Window> named;
    if (findDescendant("tooltip", named))
        tooltip = named;
}

void ButtonControl::onMouseOverStart()
{
    if (!isOn())
        setState(ButtonState::highlighted);
    hovering = true;
}

void ButtonControl::onMouseOffStart()
{
    if (!isOn())
        setState(ButtonState::enabled);
    hovering = false;
    // Leaving before the tooltip opened keeps the time: the next hover adds to it.
    if (tooltipShown) {
        hideTooltip();
        hoverTime = 0.0f;
        tooltipShown = false;
    }
}

bool ButtonControl::update(float seconds, const platform::Rect& parentRect)
{
    if (hovering) {
        hoverTime += seconds;
        if (!tooltipShown && hoverTime > tooltipDelay) {
            showTooltip();
            tooltipShown = true;
        }
    }
    return Window::update(seconds, parentRect);
}

bool ButtonControl::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    if (!hovering)
        return true;
    // The enabled flag is not consulted: a disabled toggle button still changes state and reports
    // it; screens that act on 10 and 11 check the flag themselves.
    const bool wasOn = isOn();
    setState(ButtonState::selected);
    if (!wasOn) {
        click();
        if (toggle && parent)
            parent->onCommand(WindowCommandType::toggledOn, name);
    } else if (!radioMode) {
        setState(ButtonState::enabled);
        if (parent)
            parent->onCommand(WindowCommandType::toggledOff, name);
    }
    return true;
}

bool ButtonControl::onMouseUp()
{
    if (hovering && !isOn())
        setState(ButtonState::highlighted);
    return true;
}

void ButtonControl::click()
{
    if (enabled)
        activate();
}

void ButtonControl::activate()
{
    executeEvent("activate");
    if (parent)
        parent->onCommand(WindowCommandType::click, name);
}

void ButtonControl::showTooltip()
{
    Trace::printChannels(TraceChannel::WindowEvents, "tooltip on");
    // Clears its pending events, shows it at full alpha, tells its parent (command 13) and opens it.
    if (tooltip)
        tooltip->setShown(true, false);
}

void ButtonControl::hideTooltip()
{
    Trace::printChannels(TraceChannel::WindowEvents, "tooltip off");
    // Its close actions run; it hides when the close completes.
    if (tooltip)
        tooltip->setShown(false, false);
}

bool ButtonControl::onRestored()
{
    if (tooltip) {
        addChild(false, tooltip);
        tooltip->clearPendingEvents();
        tooltip->executeEvent("close");
    }
    const bool result = Window::onRestored();
    setState(ButtonState::enabled);
    hoverTime = 0.0f;
    tooltipShown = false;
    return result;
}

bool ButtonControl::preRestore()
{
    tooltipDelay = 0.2f;
    return Control::preRestore();
}

} // namespace vx
