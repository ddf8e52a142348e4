/*
 * Stacks the two buttons and the track to fit the bar's height and sizes the thumb inside the
 * track. Layout repeats the stacking, while the thumb changes only through setThumbSize.
 */
#include "ui/VScrollBar.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_DEFINE_PERSISTABLE(VScrollBar)
VX_REGISTER_PERSISTABLE(VScrollBar)

void VScrollBar::setThumbSize(float fraction)
{
    if (!trackWindow || !trackWindow->sliderWindow)
        return;
    Window& slider = *trackWindow->sliderWindow;
    const int trackHeight = trackWindow->size.y;
    // std::clamp passes NaN through, and converting that to int is undefined.
    const float held = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    // A track of 200 and a fraction of 0.25 give 50, unless the track's minimum is larger.
    const int thumb = std::max(static_cast<int>(static_cast<float>(trackHeight) * held), trackWindow->minSliderSize);
    slider.size.y = thumb;
    slider.resetTransform();
    if (slider.position.y + thumb > trackHeight) {
        // A minimum thumb taller than the track rests at 0.
        slider.position.y = std::max(0, trackHeight - thumb);
        slider.resetTransform();
    }
}

void VScrollBar::arrange()
{
    // "down" ends two pixels below the bar: the list view makes its bar two pixels shorter.
    const int upHeight = upWindow ? upWindow->size.y : 0;
    const int downHeight = downWindow ? downWindow->size.y : 0;
    // A bar of 200 with buttons of 16 has a track of 168 at 17 and "down" at 186.
    const int trackHeight = size.y - upHeight - downHeight;
    if (upWindow) {
        upWindow->position = {0, 0};
        upWindow->resetTransform();
    }
    if (trackWindow) {
        trackWindow->position = {0, upHeight + 1};
        trackWindow->size.y = trackHeight;
        trackWindow->resetTransform();
    }
    if (downWindow) {
        downWindow->position = {0, upHeight + trackHeight + 2};
        downWindow->resetTransform();
    }
}

bool VScrollBar::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    // Comes first because the base layout places the children from these positions.
    arrange();
    return Window::layout(screenSize, parentRect);
}

void VScrollBar::onCommand(int type, const std::string& commandName)
{
    if (!sendScroll(type, commandName))
        Window::onCommand(type, commandName);
}

bool VScrollBar::onRestored()
{
    trackWindow.reset();
    findChild("track", trackWindow);
    findButtons();
    arrange();
    setValue(0.0f);
    // Needs the track height that arrange has just set.
    setThumbSize(1.0f);
    return Window::onRestored();
}

} // namespace vx
