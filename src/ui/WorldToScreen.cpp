#include "ui/WorldToScreen.h"

#include <cmath>
#include <cstdint>

namespace vx {

namespace {

// Points closer to the camera plane than this are not projected.
constexpr float minimumW = 1e-4f;
// Positions beyond this many pixels are of no use and would not fit an int.
constexpr float pixelLimit = 1e8f;

bool toPixel(float value, int32_t& out)
{
    const float cut = std::trunc(value);
    if (!std::isfinite(cut) || std::fabs(cut) > pixelLimit)
        return false;
    out = static_cast<int32_t>(cut);
    return true;
}

} // namespace

bool centreOnWorldPoint(const Matrix44& viewProjection, const Vector3& point, const Vector2i& screenSize,
    const Vector2i& windowSize, Vector2i& position)
{
    const Vector4 clip = viewProjection.transform(point);
    if (!(clip.w > minimumW))
        return false;
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    int32_t x = 0;
    int32_t y = 0;
    if (!toPixel((ndcX + 1.0f) * 0.5f * static_cast<float>(screenSize.x), x)
        || !toPixel((1.0f - (ndcY + 1.0f) * 0.5f) * static_cast<float>(screenSize.y), y))
        return false;
    position = {x - windowSize.x / 2, y - windowSize.y / 2};
    return true;
}

} // namespace vx
