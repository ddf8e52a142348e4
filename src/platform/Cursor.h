#pragma once

#include "platform/Point.h"

namespace vx::platform {

// The system mouse cursor, in screen coordinates.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual Point position() = 0;
    virtual void setPosition(Point position) = 0;
    virtual void show(bool visible) = 0;
};

} // namespace vx::platform
