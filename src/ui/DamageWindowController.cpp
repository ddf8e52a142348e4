/*
 * Ends the window when its time is up; otherwise adds to its rise and sets it above the projected
 * world point.
 */
#include "ui/DamageWindowController.h"

#include "ui/ScreenRect.h"
#include "ui/WorldToScreen.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// Far beyond any screen, and within an int.
constexpr float maxRise = 1e8f;

} // namespace

bool DamageWindowController::update(float seconds, const platform::Rect&, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    rise += seconds * riseSpeed;
    // The position starts afresh from the point, so the whole rise is subtracted: 30 pixels a
    // second puts it 45 up after 1.5 seconds.
    if (viewProjection
        && centreOnWorldPoint(*viewProjection, worldPosition, ScreenRect::instance()->size(), size, position))
        position.y -= static_cast<int32_t>(std::clamp(std::trunc(rise), -maxRise, maxRise));
    return false;
}

} // namespace vx
