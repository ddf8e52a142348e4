#pragma once

#include "game/DynamicObject.h"
#include "ui/FollowedObject.h"

#include <memory>

namespace vx {

// A world object as windows that follow it see it: its position, and whether it has expired.
class WorldObjectFollower : public FollowedObject {
public:
    explicit WorldObjectFollower(std::shared_ptr<DynamicObject> object) : object_(std::move(object)) {}
    Vector3 worldPosition() const override { return object_->position; }
    bool isExpired() const override { return object_->isExpired(); }

private:
    std::shared_ptr<DynamicObject> object_;
};

} // namespace vx
