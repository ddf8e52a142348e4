#include "ui/CenterWorldObject.h"

#include "ui/ScreenRect.h"
#include "ui/WorldToScreen.h"

namespace vx {

CenterWorldObject::CenterWorldObject(const Matrix44* viewProjection_, std::shared_ptr<FollowedObject> object_)
    : viewProjection(viewProjection_)
    , object(std::move(object_))
{
}

bool CenterWorldObject::isFinished() const
{
    return !object || object->isExpired() || WindowController::isFinished();
}

bool CenterWorldObject::update(float seconds, const platform::Rect&, Vector2i& position, Vector2i& size, bool& close,
    bool& keep)
{
    if (finishStep(seconds, close, keep))
        return true;
    if (viewProjection) {
        const Vector3 point = getWorldOffset() + object->worldPosition();
        // A point the camera cannot see in front of it leaves the window where it was.
        centreOnWorldPoint(*viewProjection, point, ScreenRect::instance()->size(), size, position);
    }
    return false;
}

} // namespace vx
