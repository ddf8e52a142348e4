#include "ui/VCenterController.h"

namespace vx {

VX_DEFINE_PERSISTABLE(VCenterController)
VX_REGISTER_PERSISTABLE(VCenterController)

bool VCenterController::update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size,
    bool& close, bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    // Each half on its own, so an odd parent and an odd window both round towards zero.
    position.y = parentRect.height() / 2 - size.y / 2;
    return false;
}

} // namespace vx
