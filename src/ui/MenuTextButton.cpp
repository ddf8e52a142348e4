/*
 * Switches a text between four fonts as the mouse enters, presses, releases and leaves it, and
 * reports the press. The mouse handlers and setEnabled go through setState, which keeps state and
 * font in step. The hovering flag, set on entry, decides whether a press or release counts.
 */
#include "ui/MenuTextButton.h"

#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MenuTextButton)
VX_REGISTER_PERSISTABLE(MenuTextButton)

void MenuTextButton::bindFields(ObjectBinder<MenuTextButton>& b)
{
    b.bind("enabled", &MenuTextButton::enabledFont)
        .bind("highlighted", &MenuTextButton::highlightedFont)
        .bind("selected", &MenuTextButton::selectedFont)
        .bind("disabled", &MenuTextButton::disabledFont)
        .base<TextControl>();
}

void MenuTextButton::setState(ButtonState newState)
{
    state = newState;
    switch (state) {
    case ButtonState::enabled:
        setFont(enabledFont);
        break;
    case ButtonState::highlighted:
        setFont(highlightedFont);
        break;
    case ButtonState::selected:
        setFont(selectedFont);
        break;
    case ButtonState::disabled:
        setFont(disabledFont);
        break;
    }
}

void MenuTextButton::setEnabled(bool enable)
{
    // Both are set because setState leaves the flag alone, and activation depends on the flag as
    // well as the state.
    setState(enable ? ButtonState::enabled : ButtonState::disabled);
    enabled = enable;
}

void MenuTextButton::onMouseOverStart()
{
    if (state == ButtonState::disabled)
        return;
    setState(ButtonState::highlighted);
    hovering = true;
}

void MenuTextButton::onMouseOffStart()
{
    if (state == ButtonState::disabled)
        return;
    setState(ButtonState::enabled);
    hovering = false;
}

bool MenuTextButton::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    if (hovering && state != ButtonState::disabled) {
        // The font changes before activate runs, so a handler that disables the button has the
        // last word. With the flag off but the state not disabled, the press shows and reports
        // nothing.
        setState(ButtonState::selected);
        if (enabled)
            activate();
    }
    return true;
}

bool MenuTextButton::onMouseUp()
{
    if (hovering && state != ButtonState::disabled)
        setState(ButtonState::highlighted);
    return true;
}

void MenuTextButton::activate()
{
    executeEvent("activate");
    if (parent)
        parent->onCommand(WindowCommandType::click, name);
}

bool MenuTextButton::onRestored()
{
    setFont(enabledFont);
    return TextControl::onRestored();
}

} // namespace vx
