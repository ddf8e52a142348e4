/*
 * Projects a box's eight corners to pixels and keeps their extremes; one corner without a usable
 * position voids the whole result.
 */
#include "graphics/ScreenBounds.h"

#include "brask/math/Vector4.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {

std::optional<platform::Rect> screenBounds(const BoundingBox& box, const Matrix44& toClip, float width, float height)
{
    if (box.isEmpty())
        return std::nullopt;
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit picks one axis's side: corner 5 takes max x, min y and max z.
        const Vector3 p{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                        corner & 4 ? box.max.z : box.min.z};
        const Vector4 clip = toClip.transform(p);
        // Negated so that a NaN w is refused too.
        if (!(clip.w > 1e-3f))
            return std::nullopt;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * width;
        // Flipped, as rows grow downwards: y/w of 1 gives row 0.
        const float y = (0.5f - clip.y / clip.w * 0.5f) * height;
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    constexpr float margin = 2.0f;
    // Far beyond the screen a box is only known to reach past it.
    const auto pixel = [](float at) {
        // Converting a float beyond int32_t's range is undefined; 1e9 still fits.
        return static_cast<int32_t>(std::clamp(at, -1.0e9f, 1.0e9f));
    };
    // Rounds outwards: edges at 10.4 and 20.3 become 8 and 23.
    return platform::Rect{pixel(std::floor(left - margin)), pixel(std::floor(top - margin)),
                          pixel(std::ceil(right + margin)), pixel(std::ceil(bottom + margin))};
}

} // namespace vx
