#include "app/screens/OrderMenu.h"

#include "brask/Trace.h"

namespace vx {

VX_REGISTER_PERSISTABLE(OrderMenu)

bool OrderMenu::onRestored()
{
    const std::pair<const char*, std::shared_ptr<Window>*> buttons[] = {
        {"surrender", &surrender}, {"submit", &submit}, {"undo", &undo}, {"playback", &playback}, {"buy", &buy}};
    for (const auto& [buttonName, member] : buttons) {
        if (!findDescendant(buttonName, *member) || !*member) {
            Trace::print("order menu %s has no %s button", name.c_str(), buttonName);
            return false;
        }
    }
    return Window::onRestored();
}

void OrderMenu::setEnabled(bool enabled)
{
    if (submit && !submitted)
        submit->setEnabled(enabled);
    for (const auto& button : {undo, surrender, buy, playback}) {
        if (button)
            button->setEnabled(enabled);
    }
    disabled = !enabled;
}

} // namespace vx
