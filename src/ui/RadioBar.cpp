/*
 * Tracks one selected button among several. onRestored adopts the buttons and selects the first;
 * on a click, onCommand returns the previously selected button to enabled, remembers the one with
 * the clicked name, and then passes the command on.
 */
#include "ui/RadioBar.h"

#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(RadioBar)
VX_REGISTER_PERSISTABLE(RadioBar)

void RadioBar::bindFields(ObjectBinder<RadioBar>& b)
{
    b.bind("buttons", &RadioBar::buttons).base<Layout>();
}

void RadioBar::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (selected)
            selected->setState(ButtonState::enabled);
        // Null entries are passed over. The match is only remembered in selected; its state is not
        // set here.
        const auto named = std::find_if(buttons.begin(), buttons.end(),
            [&commandName](const auto& button) { return button && button->name == commandName; });
        if (named != buttons.end())
            selected = *named;
    }
    Window::onCommand(type, commandName);
}

bool RadioBar::onRestored()
{
    // A definition that lists children of its own keeps them and leaves the buttons alone.
    if (children.empty()) {
        for (const auto& button : buttons) {
            if (!button)
                continue;
            button->radioMode = true;
            addChild(false, button);
        }
        // Children were empty before the loop, so having some now proves that buttons is not empty
        // and front() is valid; the first entry itself may still be null.
        if (!children.empty() && buttons.front()) {
            selected = buttons.front();
            selected->setState(ButtonState::selected);
        }
    }
    return Layout::onRestored();
}

} // namespace vx
