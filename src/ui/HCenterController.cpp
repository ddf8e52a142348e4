#include "ui/HCenterController.h"

namespace vx {

VX_DEFINE_PERSISTABLE(HCenterController)
VX_REGISTER_PERSISTABLE(HCenterController)

bool HCenterController::update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    // Each half on its own, so an odd parent and an odd window both round towards zero.
    position.x = parentRect.width() / 2 - size.x / 2;
    return false;
}

} // namespace vx
