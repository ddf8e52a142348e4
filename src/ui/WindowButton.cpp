/*
 * Runs a button as a small state machine whose looks are child windows. The mouse hooks and
 * setEnabled choose a state, and setState opens and closes the children to match it. A press goes
 * through click to activate, which runs the button's event before sending its command. update
 * drives two timers, one opening the tooltip after a long enough hover, the other swapping the
 * enabled look while flashing. onRestored has to look up the children before any state is set,
 * since setState works on those pointers.
 */
#include "ui/WindowButton.h"

#include "brask/Trace.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(WindowButton)
VX_REGISTER_PERSISTABLE(WindowButton)

namespace {
constexpr float flashPeriod = 0.5f;
}

void WindowButton::bindFields(ObjectBinder<WindowButton>& b)
{
    b.bind("tooltip", &WindowButton::tooltip)
        .bind("tooltipDelay", &WindowButton::tooltipDelay)
        .bind("sticky", &WindowButton::sticky)
        .base<Control>();
}

void WindowButton::openWindow(const std::shared_ptr<Window>& window)
{
    if (window)
        window->setShown(true, false);
}

void WindowButton::closeWindow(const std::shared_ptr<Window>& window)
{
    if (!window)
        return;
    // Pending events are dropped first, so that none left from an earlier open runs on after the
    // close.
    window->clearPendingEvents();
    window->executeEvent("close");
}

void WindowButton::setState(WindowButtonState newState)
{
    switch (newState) {
    case WindowButtonState::enabled:
        openWindow(enabledWindow);
        closeWindow(disabledWindow);
        closeWindow(selectedWindow);
        closeWindow(highlightWindow);
        break;
    case WindowButtonState::disabled:
        closeWindow(enabledWindow);
        openWindow(disabledWindow);
        closeWindow(selectedWindow);
        closeWindow(highlightWindow);
        break;
    case WindowButtonState::selected:
        closeWindow(disabledWindow);
        // Without a selected child the button keeps its enabled look while pressed.
        if (selectedWindow) {
            openWindow(selectedWindow);
            closeWindow(enabledWindow);
        } else {
            openWindow(enabledWindow);
        }
        closeWindow(highlightWindow);
        break;
    case WindowButtonState::highlight:
        // The highlight adds to the enabled look instead of replacing it, so both are open.
        openWindow(enabledWindow);
        closeWindow(disabledWindow);
        closeWindow(selectedWindow);
        openWindow(highlightWindow);
        break;
    }
    state = newState;
}

void WindowButton::onHidden()
{
    if (state == WindowButtonState::highlight || (state == WindowButtonState::selected && !sticky))
        setState(WindowButtonState::enabled);
}

void WindowButton::setEnabled(bool enable)
{
    // Enabling leaves a selected button alone, so a held or sticky one keeps its look.
    if (!enable)
        setState(WindowButtonState::disabled);
    else if (state != WindowButtonState::selected)
        setState(WindowButtonState::enabled);
}

void WindowButton::onMouseOverStart()
{
    if (state == WindowButtonState::enabled)
        setState(WindowButtonState::highlight);
    // Set in every state, so a disabled button still shows its tooltip.
    hovering = true;
}

void WindowButton::onMouseOffStart()
{
    // Leaving a pressed button that is not sticky ends the press here; the later release then
    // changes nothing.
    if (state != WindowButtonState::disabled && !(state == WindowButtonState::selected && sticky))
        setState(WindowButtonState::enabled);
    hovering = false;
    // Leaving before the tooltip opened keeps the time: the next hover adds to it.
    if (tooltipShown) {
        hideTooltip();
        hoverTime = 0.0f;
        tooltipShown = false;
    }
}

bool WindowButton::update(float seconds, const platform::Rect& parentRect)
{
    if (hovering) {
        hoverTime += seconds;
        if (!tooltipShown && hoverTime > tooltipDelay) {
            showTooltip();
            tooltipShown = true;
        }
    }
    if (flashing) {
        flashTimer -= seconds;
        if (flashTimer <= 0.0f)
            flashStep();
    }
    return Window::update(seconds, parentRect);
}

bool WindowButton::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    switch (state) {
    case WindowButtonState::enabled:
    case WindowButtonState::highlight:
        // The state changes before the click, so a state set while the click is handled is not
        // overwritten.
        setState(WindowButtonState::selected);
        click();
        break;
    case WindowButtonState::disabled:
        // click tests the state itself, so a disabled button takes the press without activating.
        click();
        break;
    case WindowButtonState::selected:
        break;
    }
    return true;
}

bool WindowButton::onMouseUp()
{
    // A sticky button stays selected after the release, and further presses on it do nothing.
    if (state == WindowButtonState::selected && !sticky)
        setState(hovering ? WindowButtonState::highlight : WindowButtonState::enabled);
    return true;
}

void WindowButton::click()
{
    if (state != WindowButtonState::disabled)
        activate();
}

void WindowButton::activate()
{
    executeEvent("activate");
    onCommand(WindowCommandType::click, name);
    Trace::print("pressed %s", name.c_str());
}

void WindowButton::flashStep()
{
    flashTimer = flashPeriod;
    closeWindow(enabledWindow);
    // On the first step after restoring, the swap brings up the normal look; the flash look
    // follows about 0.5 s later.
    std::swap(flashFirst, flashSecond);
    enabledWindow = flashFirst;
    setState(state);
}

void WindowButton::setFlashing(bool on)
{
    if (!flashWindow)
        return;
    if (on && !flashing) {
        flashing = true;
        flashStep();
    } else if (!on && flashing) {
        flashing = false;
        // enabledWindow may be the flash look at this point, so it is closed before the normal one
        // replaces it.
        closeWindow(enabledWindow);
        enabledWindow = normalWindow;
        setState(state);
    }
}

void WindowButton::showTooltip()
{
    Trace::printChannels(TraceChannel::WindowEvents, "tooltip on");
    // Clears its pending events, shows it at full alpha, tells the button (command 13), opens it.
    if (tooltip)
        tooltip->setShown(true, false);
    // Drawn over the neighbours, with its tooltip: the parent's next update moves it to the end.
    moveToFront = true;
}

void WindowButton::hideTooltip()
{
    Trace::printChannels(TraceChannel::WindowEvents, "tooltip off");
    closeWindow(tooltip);
}

bool WindowButton::onRestored()
{
    // A name that is not found leaves its pointer as it was; openWindow and closeWindow accept
    // null.
    findDescendant("enabled", enabledWindow);
    findDescendant("disabled", disabledWindow);
    findDescendant("highlight", highlightWindow);
    findDescendant("selected", selectedWindow);
    findDescendant("flash", flashWindow);
    if (flashWindow) {
        flashFirst = flashWindow;
        flashSecond = enabledWindow;
        normalWindow = enabledWindow;
    }
    setEnabled(true);
    if (tooltip) {
        addChild(false, tooltip);
        closeWindow(tooltip);
    }
    return Window::onRestored();
}

} // namespace vx
