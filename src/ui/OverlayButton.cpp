/*
 * Shows a button's state as a picture laid over it and reports presses. The mouse handlers and
 * setEnabled change the state through setState, and render reads it to choose the overlay. A press
 * while hovering and enabled goes on to click, which tells the listeners and the parent.
 */
#include "ui/OverlayButton.h"

#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OverlayButton)
VX_REGISTER_PERSISTABLE(OverlayButton)

void OverlayButton::bindFields(ObjectBinder<OverlayButton>& b)
{
    b.bind("highlighted", &OverlayButton::highlightedVisual)
        .bind("selected", &OverlayButton::selectedVisual)
        .bind("disabled", &OverlayButton::disabledVisual)
        .base<Control>();
}

void OverlayButton::render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha)
{
    Window::render(transforms, context, parentAlpha);
    if (!show)
        return;
    // Stays null in the normal state; an overlay that was never set is skipped by the second test
    // below.
    const std::shared_ptr<WindowVisual>* overlay = nullptr;
    switch (state) {
    case ButtonState::highlighted:
        overlay = &highlightedVisual;
        break;
    case ButtonState::selected:
        overlay = &selectedVisual;
        break;
    case ButtonState::disabled:
        overlay = &disabledVisual;
        break;
    case ButtonState::enabled:
        break;
    }
    if (overlay && *overlay)
        (*overlay)->render(drawTransform, context, parentAlpha);
}

bool OverlayButton::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    // All three are resized, not just the one showing, because a change of state asks for no new
    // layout.
    for (const auto* overlay : {&highlightedVisual, &selectedVisual, &disabledVisual}) {
        if (*overlay)
            (*overlay)->resize(screenSize, absoluteRect);
    }
    return result;
}

void OverlayButton::setEnabled(bool enable)
{
    enabled = enable;
    setState(enable ? ButtonState::enabled : ButtonState::disabled);
}

void OverlayButton::onMouseOverStart()
{
    if (enabled)
        setState(ButtonState::highlighted);
    // Tracked even while disabled, so a button enabled under a resting mouse takes the next press
    // without the mouse leaving first.
    hovering = true;
}

void OverlayButton::onMouseOffStart()
{
    if (enabled)
        setState(ButtonState::enabled);
    hovering = false;
}

bool OverlayButton::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    if (hovering && enabled) {
        // Set before click, so a handler that disables the button is not overwritten by the
        // pressed state.
        setState(ButtonState::selected);
        click();
    }
    return true;
}

bool OverlayButton::onMouseUp()
{
    if (enabled && hovering)
        setState(ButtonState::highlighted);
    return true;
}

void OverlayButton::click()
{
    // Other code can call click directly, so it checks the flag itself.
    if (!enabled)
        return;
    executeEvent("activate");
    clicked();
    if (parent)
        parent->onCommand(WindowCommandType::click, name);
}

bool OverlayButton::onRestored()
{
    const bool result = Window::onRestored();
    setState(ButtonState::enabled);
    return result;
}

} // namespace vx
