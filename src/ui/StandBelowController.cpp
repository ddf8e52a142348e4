/*
 * Recomputes its window's position at each step from the parent's rectangle and from the windows
 * it must stay below, held weakly so that they can go away.
 */
#include "ui/StandBelowController.h"

#include "ui/OwnController.h"
#include "ui/Window.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(StandBelowController)
VX_REGISTER_PERSISTABLE(StandBelowController)

void StandBelowController::standBelow(Window& window, std::vector<std::weak_ptr<Window>> over)
{
    keepController<StandBelowController>(window, [&](StandBelowController& own) { own.above = std::move(over); });
}

bool StandBelowController::update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    position.x = parentRect.width() / 2 - size.x / 2;
    int32_t top = parentRect.height() / 2 - size.y / 2;
    // Absolute bottoms are made relative to the parent: with the parent's top at 100 and a bottom
    // at 400, top is at least 306.
    for (const std::weak_ptr<Window>& held : above)
        if (const std::shared_ptr<Window> over = held.lock(); over && over->isShownInTree())
            top = std::max(top, over->absoluteRect.bottom + gap - parentRect.top);
    // Zero is applied last, so a window taller than its parent keeps its top edge in sight.
    position.y = std::max(0, std::min(top, parentRect.height() - size.y));
    return false;
}

} // namespace vx
