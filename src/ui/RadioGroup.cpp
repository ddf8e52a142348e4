/*
 * Enforces a single choice among window buttons found by name below the group. onRestored turns
 * the names in buttons into the members list, and onCommand walks that list on a click to release
 * the others before passing the command on.
 */
#include "ui/RadioGroup.h"

#include "ui/WindowCommandType.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(RadioGroup)
VX_REGISTER_PERSISTABLE(RadioGroup)

void RadioGroup::bindFields(ObjectBinder<RadioGroup>& b)
{
    b.bind("buttons", &RadioGroup::buttons).bind("initialSelection", &RadioGroup::initialSelection).base<Window>();
}

void RadioGroup::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && std::find(buttons.begin(), buttons.end(), commandName) != buttons.end()) {
        for (const auto& member : members) {
            // Only a selected member goes back to enabled, so a disabled one stays disabled. The
            // clicked button is left as it is.
            if (member->name != commandName && member->getState() == WindowButtonState::selected)
                member->setState(WindowButtonState::enabled);
        }
    }
    Window::onCommand(type, commandName);
}

bool RadioGroup::onRestored()
{
    // Emptied first, so that restoring again does not list a button twice.
    members.clear();
    for (const std::string& buttonName : buttons) {
        std::shared_ptr<WindowButton> member;
        if (!findChild(buttonName, member) || !member)
            continue;
        member->sticky = true;
        if (member->name == initialSelection && member->getState() != WindowButtonState::disabled)
            member->setState(WindowButtonState::selected);
        members.push_back(member);
    }
    return Window::onRestored();
}

} // namespace vx
