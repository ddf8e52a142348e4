/*
 * Keeps the child bar's size in step with a fraction of the control's size. setProgress stores the
 * fraction and resizes the bar at once; layout resizes it again from the control's current size.
 * Both go through barWidth, which makes any float fit an int.
 */
#include "ui/ProgressBarControl.h"

#include <cmath>
#include <limits>

namespace vx {

VX_DEFINE_PERSISTABLE(ProgressBarControl)
VX_REGISTER_PERSISTABLE(ProgressBarControl)

void ProgressBarControl::bindFields(ObjectBinder<ProgressBarControl>& b)
{
    b.bind("bar", &ProgressBarControl::bar).base<Window>();
}

int ProgressBarControl::barWidth(int controlWidth, float fraction)
{
    // NaN would pass both range tests below and reach the cast.
    if (!std::isfinite(fraction))
        return 0;
    const float width = static_cast<float>(controlWidth) * fraction;
    // Converting a value outside the int range is undefined; hold it at the edge first. 2^31 is
    // exact in float, INT_MAX is not.
    constexpr float limit = 2147483648.0f;
    if (width >= limit)
        return std::numeric_limits<int>::max();
    // -2^31 itself fits an int, so only values below it are held.
    if (width < -limit)
        return std::numeric_limits<int>::min();
    // Truncates towards zero: a width of 50 and a fraction of 0.33 give 16.
    return static_cast<int>(width);
}

void ProgressBarControl::sizeBar()
{
    if (!bar)
        return;
    bar->size = {barWidth(size.x, progress), size.y};
    bar->resetTransform();
}

bool ProgressBarControl::layout(const Vector2i& screenSize, const platform::Rect& parentRect)
{
    const bool result = Window::layout(screenSize, parentRect);
    if (bar) {
        sizeBar();
        Window::layout(screenSize, parentRect);
    }
    return result;
}

void ProgressBarControl::setProgress(float fraction)
{
    // Stored even without a bar, so a layout after bar is set still uses it.
    progress = fraction;
    sizeBar();
}

bool ProgressBarControl::onRestored()
{
    Window::onRestored();
    if (bar)
        addChild(false, bar);
    return true;
}

} // namespace vx
