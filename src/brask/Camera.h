#pragma once

#include "brask/math/Frustum.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Matrix44.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// The view of the hex map: a position kept inside a box, yaw/pitch/roll angles, a perspective or
// orthographic projection and the frustum for culling; it can glide to a target and scroll while
// the mouse rests at a screen edge. Callers change the public fields and then call the matching
// rebuild (rebuildView, updateProjection, updateViewProjection).
class Camera {
public:
    // Edge-scroll directions: the top edge is forward, the right edge right, corners diagonals.
    enum ScrollDirection : int32_t {
        scrollForward = 0,
        scrollForwardRight = 1,
        scrollRight = 2,
        scrollBackRight = 3,
        scrollBack = 4,
        scrollBackLeft = 5,
        scrollLeft = 6,
        scrollForwardLeft = 7,
        scrollUp = 8,
        scrollDown = 9,
    };

    Camera();

    // Clamps to the bounds (the minimum wins where they cross) and rebuilds the view.
    void setPosition(const Vector3& position);
    const Vector3& position() const { return position_; }
    // Stores the bounds and clamps the current position into them.
    void setBounds(const Vector3& minimum, float maxX, float maxY, float maxZ);
    const Vector3& minPosition() const { return minPosition_; }
    const Vector3& maxPosition() const { return maxPosition_; }
    // The ground the view must stay over, a convex outline in (x, z), either way round:
    // the point of the ground plane (height 0) under the screen's middle is kept inside it at every
    // height, after the box, far enough in for the ground under the middles of the screen's edges
    // to lie inside too. A box widened for zooming out would otherwise let a low camera pan off
    // the map.
    void setGround(std::vector<Vector2> outline);

    // The screen's size in pixels: the aspect ratio and both projections follow it, and the
    // position is kept over the ground again, since a wider screen sees farther to the sides.
    void setScreenSize(int32_t width, int32_t height);

    // The view from position and angles, then the view-projection and the frustum.
    void rebuildView();
    void updateProjection();
    void updateViewProjection();

    // Once per frame: glide toward the target, then scroll at the edge.
    void update(float dt);
    // This frame's step toward the target (kept inside the bounds); `moving` turns false on arrival.
    Vector3 stepTowardTarget(float dt, bool& moving) const;
    // The edge-scroll direction of a code, normalised; the look direction itself for other codes.
    Vector3 scrollVector(int32_t code) const;

    // Mouse wheel (the camera handler passes the negated wheel movement): a hundredth of it up
    // (positive) or down, along the view where the camera looks down.
    void zoom(int delta);
    // Mouse movement in pixels: moves over the ground, right and forward.
    void pan(int dx, int dy);
    // A world point in normalised device coordinates.
    Vector3 project(const Vector3& point) const;
    static bool closeTo(const Vector3& a, const Vector3& b);

    const Matrix43& view() const { return view_; }
    const Matrix44& projection() const { return projection_; }
    const Frustum& frustum() const { return frustum_; }

    bool edgeScrolling = false;
    int32_t scrollDirection = scrollForward;
    bool movingToTarget = false;
    Vector3 target;
    // World units spanned by the smaller screen dimension in orthographic mode.
    float orthoScale = 200.0f;
    Vector3 up{0.0f, 1.0f, 0.0f};
    // Screen width / height, given by the renderer through setScreenSize.
    float aspectRatio = 1024.0f / 768.0f;
    // The window manager's screen size in pixels, kept current by the renderer; the orthographic
    // projection spans it.
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    bool orthographic = false;
    // Yaw (x), pitch (y), roll (z) in radians.
    Vector3 angles;

private:
    // Each coordinate at most the maximum, then at least the minimum; then moved level until the
    // ground under the screen's middle lies inside the ground's outline.
    Vector3 clamped(const Vector3& position) const;
    // The point moved, if need be, to the nearest one at least each edge's inset inside the
    // ground's outline.
    Vector2 keptOnGround(Vector2 point, const std::vector<float>& insets) const;
    // The look direction: column 2 of the rotation of the angles.
    Vector3 lookDirection() const;

    Vector3 position_{0.0f, 1.0f, -1.0f};
    Matrix43 view_;
    Matrix44 projection_;
    Frustum frustum_;
    Vector3 maxPosition_{500.0f, 200.0f, 500.0f};
    Vector3 minPosition_{-500.0f, 20.0f, -500.0f};
    // The ground's outline, its edges' inward normals and each edge's distance from the outline's
    // middle; no rule while it is empty.
    std::vector<Vector2> ground_;
    std::vector<Vector2> groundNormals_;
    std::vector<float> groundDepths_;
};

// The camera the renderer, picking and the window manager use now.
extern std::shared_ptr<Camera> currentCamera;

} // namespace vx
