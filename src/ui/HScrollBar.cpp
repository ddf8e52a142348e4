/*
 * Lays out the parts of a horizontal bar and turns their commands into the changed signal. The
 * parts are arranged on restore and again before each layout, so the track follows the bar's
 * width.
 */
#include "ui/HScrollBar.h"

#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HScrollBar)
VX_REGISTER_PERSISTABLE(HScrollBar)

void HScrollBar::arrange()
{
    if (!trackWindow)
        return;
    if (upWindow && downWindow) {
        const int upWidth = upWindow->size.x;
        // The track takes what the buttons leave: a bar of 200 with two buttons of 16 gives a
        // track of 168, with "down" at 184.
        const int trackWidth = size.x - upWidth - downWindow->size.x;
        upWindow->position = {0, 0};
        upWindow->resetTransform();
        trackWindow->position = {upWidth, 0};
        trackWindow->size.x = trackWidth;
        trackWindow->resetTransform();
        downWindow->position = {upWidth + trackWidth, 0};
        downWindow->resetTransform();
        return;
    }
    trackWindow->position = {0, 0};
    trackWindow->size.x = size.x;
    trackWindow->resetTransform();
}

bool HScrollBar::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    arrange();
    return Window::layout(screenSize, parentRect);
}

void HScrollBar::onCommand(int type, const std::string& commandName)
{
    // A command taken by sendScroll ends here, while a slider command emits changed and still goes
    // on to the base window.
    if (sendScroll(type, commandName)) {
        changed();
        return;
    }
    if ((type == WindowCommandType::click || type == WindowCommandType::sliderMoved) && commandName == "slider")
        changed();
    Window::onCommand(type, commandName);
}

bool HScrollBar::onRestored()
{
    trackWindow.reset();
    findChild("track", trackWindow);
    findButtons();
    arrange();
    setValue(0.0f);
    return Window::onRestored();
}

} // namespace vx
