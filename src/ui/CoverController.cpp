#include "ui/CoverController.h"

#include "ui/OwnController.h"
#include "ui/Window.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(CoverController)
VX_REGISTER_PERSISTABLE(CoverController)

void CoverController::layOver(Window& window, const std::shared_ptr<Window>& over)
{
    keepController<CoverController>(window, [&](CoverController& own) { own.covered = over; });
}

bool CoverController::update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    const std::shared_ptr<Window> over = covered.lock();
    if (!over)
        return false;
    const platform::Rect& c = over->absoluteRect;
    size.x = std::max(size.x, c.width());
    size.y = std::max(size.y, c.height());
    int32_t left = c.left + c.width() / 2 - size.x / 2;
    int32_t top = c.top + c.height() / 2 - size.y / 2;
    // Inside the covered window's own area, clamped at the far edges first so that, where the
    // window cannot fit, its top and left stay in the area.
    const platform::Rect area = over->getParent() ? over->getParent()->absoluteRect : parentRect;
    left = std::max(std::min(left, area.right - size.x), area.left);
    top = std::max(std::min(top, area.bottom - size.y), area.top);
    position.x = left - parentRect.left;
    position.y = top - parentRect.top;
    return false;
}

} // namespace vx
