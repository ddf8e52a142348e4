#include "app/screens/SightKeeper.h"

#include "brask/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx {

bool SightKeeper::toScreen(const Camera& camera, const Vector3& point, float& x, float& y) const
{
    const Vector3 ndc = camera.project(point);
    if (!std::isfinite(ndc.x) || !std::isfinite(ndc.y) || ndc.z < 0.0f || ndc.z > 1.0f)
        return false;
    x = (ndc.x + 1.0f) * 0.5f * static_cast<float>(screen_.x);
    y = (1.0f - ndc.y) * 0.5f * static_cast<float>(screen_.y);
    return true;
}

int SightKeeper::hidden(const Camera& camera, const std::vector<Vector3>& points, float radius) const
{
    int count = 0;
    for (const Vector3& point : points) {
        float x = 0.0f;
        float y = 0.0f;
        float ex = 0.0f;
        float ey = 0.0f;
        float fx = 0.0f;
        float fy = 0.0f;
        if (!toScreen(camera, point, x, y) || !toScreen(camera, point + Vector3{radius, 0.0f, 0.0f}, ex, ey) ||
            !toScreen(camera, point + Vector3{0.0f, 0.0f, radius}, fx, fy)) {
            ++count;
            continue;
        }
        // The ring as the screen shows it, a pixel or two more for the rounding.
        const float reach = std::max(std::hypot(ex - x, ey - y), std::hypot(fx - x, fy - y)) + 2.0f;
        const auto clear = [&](float px, float py) {
            if (px < 0.0f || py < 0.0f || px >= static_cast<float>(screen_.x) || py >= static_cast<float>(screen_.y))
                return false;
            return std::none_of(windows_.begin(), windows_.end(), [&](const platform::Rect& r) {
                return px >= static_cast<float>(r.left) && px < static_cast<float>(r.right) &&
                       py >= static_cast<float>(r.top) && py < static_cast<float>(r.bottom);
            });
        };
        const float d = reach * 0.7071f;
        const std::pair<float, float> ring[] = {{x, y}, {x - reach, y}, {x + reach, y}, {x, y - reach}, {x, y + reach},
            {x - d, y - d}, {x + d, y - d}, {x - d, y + d}, {x + d, y + d}};
        if (!std::all_of(std::begin(ring), std::end(ring), [&](const auto& p) { return clear(p.first, p.second); }))
            ++count;
    }
    return count;
}

std::optional<Vector3> SightKeeper::clearPosition(const Camera& camera, const std::vector<Vector3>& points,
                                                  float radius) const
{
    const int now = hidden(camera, points, radius);
    if (now == 0 || points.empty() || screen_.x <= 0 || screen_.y <= 0)
        return std::nullopt;
    // How the points' middle moves on the screen as the camera moves a world unit along x and z:
    // from it, the move over the ground that shifts the points by a given number of pixels.
    Vector3 middle{0.0f, 0.0f, 0.0f};
    for (const Vector3& point : points)
        middle = middle + point;
    middle = middle * (1.0f / static_cast<float>(points.size()));
    float x = 0.0f;
    float y = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float bx = 0.0f;
    float by = 0.0f;
    if (!toScreen(camera, middle, x, y) || !toScreen(camera, middle + Vector3{1.0f, 0.0f, 0.0f}, ax, ay) ||
        !toScreen(camera, middle + Vector3{0.0f, 0.0f, 1.0f}, bx, by))
        return std::nullopt;
    // Moving the camera by (u, w) moves what it sees by -(u * a + w * b).
    const float a1 = ax - x;
    const float a2 = ay - y;
    const float b1 = bx - x;
    const float b2 = by - y;
    const float determinant = a1 * b2 - b1 * a2;
    if (std::abs(determinant) < 1e-6f)
        return std::nullopt;

    std::vector<std::pair<int, int>> shifts;
    // Fine enough for a ring of a few pixels to find its gap, coarse enough to be quick on a large screen.
    const int step = std::max(16, std::max(screen_.x, screen_.y) / 48);
    for (int dy = -screen_.y; dy <= screen_.y; dy += step)
        for (int dx = -screen_.x; dx <= screen_.x; dx += step)
            shifts.emplace_back(dx, dy);
    std::stable_sort(shifts.begin(), shifts.end(), [](const auto& l, const auto& r) {
        return l.first * l.first + l.second * l.second < r.first * r.first + r.second * r.second;
    });
    Camera probe = camera;
    std::optional<Vector3> best;
    int fewest = now;
    // Sideways first; where that is not enough (the map's edge holds the camera), higher up too,
    // which draws everything towards the screen's middle and smaller.
    for (int rise = 0; rise <= maxRises && fewest > 0; ++rise) {
        probe.setPosition(camera.position());
        probe.zoom(rise * riseStep);
        const Vector3 from = probe.position();
        for (const auto& [dx, dy] : shifts) {
            const float sx = -static_cast<float>(dx);
            const float sy = -static_cast<float>(dy);
            const float u = (sx * b2 - b1 * sy) / determinant;
            const float w = (a1 * sy - sx * a2) / determinant;
            probe.setPosition(from + Vector3{u, 0.0f, w});
            const int count = hidden(probe, points, radius);
            if (count < fewest) {
                fewest = count;
                best = probe.position();
                if (count == 0)
                    break;
            }
        }
    }
    return best;
}

} // namespace vx
