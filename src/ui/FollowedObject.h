#pragma once

#include "brask/math/Vector3.h"

namespace vx {

// What a window following the world needs of a world object: where it is, and whether it has
// left the world. World objects implement it; the controllers hold them by shared pointer.
class FollowedObject {
public:
    virtual ~FollowedObject() = default;
    virtual Vector3 worldPosition() const = 0;
    virtual bool isExpired() const = 0;
};

} // namespace vx
