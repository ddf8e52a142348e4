/*
 * Adds the bound texts as children after restoring, then lets each frame run the countdown ahead
 * of the window's own update. A click on the menu button is handled here, and other commands go on
 * to Window.
 */
#include "app/screens/TopBar.h"

#include "app/screens/CountdownText.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TopBar)
VX_REGISTER_PERSISTABLE(TopBar)

namespace {

const char* const inGameMenuDefinition = "ui/inGameMenu";

} // namespace

bool TopBar::onRestored()
{
    for (const auto& text : {gold, time, status, victoryPoints}) {
        if (text)
            addChild(false, text);
    }
    return Window::onRestored();
}

bool TopBar::update(float seconds, const platform::Rect& parentRect)
{
    updateTime(seconds);
    return Window::update(seconds, parentRect);
}

void TopBar::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "menu") {
        openWindowByPath(inGameMenuDefinition, WindowScope::game());
        return;
    }
    Window::onCommand(type, childName);
}

void TopBar::updateTime(float seconds)
{
    timeLeft -= seconds;
    if (timeLeft < 0.0f)
        timeLeft = 0.0f;
    const auto whole = static_cast<int32_t>(timeLeft);
    // The fraction is cut off, so 29.9 shows as 29. Without a time text the method leaves before
    // lastShown is set, so the value is still written once there is a control to take it.
    if (lastShown == whole || !time)
        return;
    CountdownText::show(*time, whole, CountdownText::format(whole));
    lastShown = whole;
}

void TopBar::setTimeLeft(float seconds)
{
    timeLeft = seconds < 0.0f ? 0.0f : seconds;
}

void TopBar::setText(const std::shared_ptr<TextControl>& control, const std::string& text)
{
    if (control)
        control->setText(text);
}

} // namespace vx
