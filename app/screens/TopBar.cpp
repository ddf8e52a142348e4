#include "app/screens/TopBar.h"

#include "brask/ui/Font.h"
#include "brask/ui/WindowCommandType.h"
#include "brask/ui/WindowOpening.h"

#include <cstdio>

namespace vx {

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
        openWindowByPath(inGameMenuDefinition);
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
    if (lastShown == whole || !time)
        return;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole % 86400 / 3600, whole % 3600 / 60, whole % 60);
    // The colour goes on a font of the bar's own, so that a font the definitions share keeps its.
    if (const std::shared_ptr<Font>& font = time->getFont()) {
        const Vector3i colour = whole < 30 ? Vector3i{255, 0, 0} : Vector3i{0, 255, 0};
        if (!(font->color == colour)) {
            auto own = std::make_shared<Font>(*font);
            own->color = colour;
            time->font = own;
        }
    }
    time->setText(text);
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
