/*
 * Keeps a scroll value as the slider's position instead of as a number: value divides the offset
 * by the travel, and setValue multiplies back. Both depend on the slider that onRestored looks up;
 * without one, reads give 0 and writes do nothing.
 */
#include "ui/ScrollTrack.h"

#include <algorithm>
#include <cmath>

namespace vx {

int ScrollTrack::sliderLength() const
{
    if (!sliderWindow)
        return 0;
    return vertical ? sliderWindow->size.y : sliderWindow->size.x;
}

int ScrollTrack::sliderOffset() const
{
    if (!sliderWindow)
        return 0;
    return vertical ? sliderWindow->position.y : sliderWindow->position.x;
}

float ScrollTrack::value() const
{
    const int span = travel();
    if (!sliderWindow || span < 1)
        return 0.0f;
    return static_cast<float>(sliderOffset()) / static_cast<float>(span);
}

void ScrollTrack::setValue(float v)
{
    if (!sliderWindow)
        return;
    // A value from a settings file may be anything; the slider never leaves the track for it.
    const float held = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    // A slider longer than the track has negative travel, which counts as 0 here. With a track of
    // 100, a slider of 20 and v 0.5, the offset is 40.
    const int offset = static_cast<int>(held * static_cast<float>(std::max(0, travel())));
    (vertical ? sliderWindow->position.y : sliderWindow->position.x) = offset;
    sliderWindow->resetTransform();
}

bool ScrollTrack::onRestored()
{
    sliderWindow.reset();
    findDescendant("slider", sliderWindow);
    minSliderSize = sliderWindow ? sliderWindow->size.y : 0;
    return Window::onRestored();
}

} // namespace vx
