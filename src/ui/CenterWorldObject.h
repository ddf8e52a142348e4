#pragma once

#include "brask/math/Matrix44.h"
#include "brask/math/Vector3.h"
#include "ui/FollowedObject.h"
#include "ui/WindowController.h"

#include <memory>

namespace vx {

// Keeps its window centred over a world object (offset by worldOffset) as the camera moves, until
// the object leaves the world. Made by code only; it writes and reads nothing.
class CenterWorldObject : public WindowController {
public:
    // viewProjection is the window manager's copy of the camera's, refreshed every frame; the
    // controller does not own it.
    CenterWorldObject(const Matrix44* viewProjection, std::shared_ptr<FollowedObject> object);

    const char* getClassName() const override { return staticClassName; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<CenterWorldObject>(*this); }

    bool update(float seconds, const platform::Rect& parentRect, Vector2i& position, Vector2i& size, bool& close,
        bool& keep) override;
    bool isFinished() const override;
    virtual Vector3 getWorldOffset() const { return worldOffset; }

    const Matrix44* viewProjection = nullptr;
    std::shared_ptr<FollowedObject> object;
    Vector3 worldOffset;
};

} // namespace vx
