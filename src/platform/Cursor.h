#pragma once

#include "platform/Point.h"

#include <cstdint>
#include <vector>

namespace vx::platform {

// The system mouse cursor, in screen coordinates.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual Point position() = 0;
    virtual void setPosition(Point position) = 0;
    virtual void show(bool visible) = 0;
    // Makes an image the cursor: width x height pixels, 0xAARRGGBB, rows from the top; the hot
    // spot is the pixel that points, from the top-left corner. False when the system refuses it
    // (the cursor then stays as it was).
    virtual bool setImage(const std::vector<uint32_t>& pixels, int width, int height, Point hotSpot) = 0;
};

} // namespace vx::platform
