#pragma once

#include "brask/math/BoundingBox.h"
#include "brask/math/Matrix44.h"
#include "platform/Rect.h"

#include <algorithm>
#include <optional>

namespace vx {

// The back buffer's pixels (rows from the top) that a box can reach once `toClip` takes it to clip
// space, two pixels wider each way for the rasteriser's rules and a device's half-pixel offset;
// not clamped to the screen. None when a corner lies at or behind the eye: such a box has no
// place on the screen that its corners could bound.
std::optional<platform::Rect> screenBounds(const BoundingBox& box, const Matrix44& toClip, float width, float height);

// Whether two rectangles share a pixel.
inline bool overlaps(const platform::Rect& a, const platform::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest rectangle that holds both.
inline platform::Rect united(const platform::Rect& a, const platform::Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// A draw whose box lies wholly outside the region being drawn cannot change a pixel there.
inline bool outsideRegion(const std::optional<platform::Rect>& region, const BoundingBox& box, const Matrix44& toClip,
                          float width, float height)
{
    if (!region)
        return false;
    const std::optional<platform::Rect> reach = screenBounds(box, toClip, width, height);
    return reach && !overlaps(*reach, *region);
}

} // namespace vx
