#pragma once

#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"
#include "platform/Rect.h"

#include <optional>
#include <vector>

namespace vx {

class Camera;

// Where the camera has to stand for the points the player acts on (a selected unit, the hexes a
// bought unit may be placed on) to be seen: each with the ring round it, on the screen and outside
// every window drawn over the map. The camera moves over the ground, as panning moves it, and up as
// zooming out does, within its bounds.
class SightKeeper {
public:
    // The screen's size in pixels and the windows' rectangles on it.
    SightKeeper(Vector2i screen, std::vector<platform::Rect> windows) : screen_(screen), windows_(std::move(windows)) {}

    // How many of the points (each with its ring of that radius in world units) the camera leaves
    // off the screen or under a window.
    int hidden(const Camera& camera, const std::vector<Vector3>& points, float radius) const;
    // The camera position nearest to the camera's own, over the ground, that hides none of the
    // points, or else the fewest; none when the camera hides none already, or no position hides
    // fewer.
    std::optional<Vector3> clearPosition(const Camera& camera, const std::vector<Vector3>& points, float radius) const;

private:
    // How far the camera may rise to show more: steps of the wheel's zoom (a hundredth of a world
    // unit each).
    static constexpr int maxRises = 6;
    static constexpr int riseStep = 1500;

    // The screen pixel of a world point; false when it lies behind the camera or beyond its depth.
    bool toScreen(const Camera& camera, const Vector3& point, float& x, float& y) const;

    Vector2i screen_;
    std::vector<platform::Rect> windows_;
};

} // namespace vx
