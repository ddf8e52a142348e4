#include "brask/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vx {

std::shared_ptr<Camera> currentCamera;

namespace {

constexpr float closeDistanceSquared = 0.0001f;
constexpr float glideSpeed = 320.0f;
constexpr float scrollSpeed = 100.0f;
constexpr float fieldOfView = 0.785398f;
constexpr float minimumDownLook = 0.1f;
constexpr float horizonLook = 0.01f;
// The deepest the kept point may lie inside the outline, as a share of the outline's depth.
constexpr float keptDepthShare = 0.9f;
// tan of half the vertical field of view.
const float halfViewSlope = std::tan(fieldOfView / 2.0f);

} // namespace

Camera::Camera()
{
    updateProjection();
    rebuildView();
}

void Camera::setPosition(const Vector3& position)
{
    position_ = clamped(position);
    rebuildView();
}

void Camera::setScreenSize(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    screenWidth = width;
    screenHeight = height;
    aspectRatio = static_cast<float>(width) / static_cast<float>(height);
    updateProjection();
    setPosition(position_);
}

void Camera::setBounds(const Vector3& minimum, float maxX, float maxY, float maxZ)
{
    minPosition_ = minimum;
    maxPosition_ = {maxX, maxY, maxZ};
    setPosition(position_);
}

void Camera::setGround(std::vector<Vector2> outline)
{
    ground_ = std::move(outline);
    groundNormals_.clear();
    groundDepths_.clear();
    if (ground_.size() < 3) {
        ground_.clear();
        setPosition(position_);
        return;
    }
    float area = 0.0f;
    Vector2 middle;
    for (size_t i = 0; i < ground_.size(); ++i) {
        const Vector2& a = ground_[i];
        const Vector2& b = ground_[(i + 1) % ground_.size()];
        area += a.x * b.y - b.x * a.y;
        middle += a * (1.0f / static_cast<float>(ground_.size()));
    }
    if (area < 0.0f)
        std::reverse(ground_.begin(), ground_.end());
    for (size_t i = 0; i < ground_.size(); ++i) {
        const Vector2& a = ground_[i];
        const Vector2& b = ground_[(i + 1) % ground_.size()];
        const float length = (b - a).length();
        // Counter-clockwise: the inside lies to the left of each edge.
        const Vector2 inward = length > 0.0f ? Vector2{-(b.y - a.y) / length, (b.x - a.x) / length} : Vector2{};
        groundNormals_.push_back(inward);
        groundDepths_.push_back(std::max(0.0f, (middle.x - a.x) * inward.x + (middle.y - a.y) * inward.y));
    }
    setPosition(position_);
}

Vector2 Camera::keptOnGround(Vector2 point, const std::vector<float>& insets) const
{
    // The outline with each edge moved in by its inset is convex: projecting on each edge the
    // point lies beyond, round after round, closes in on its nearest point.
    for (int round = 0; round < 8; ++round) {
        bool inside = true;
        for (size_t i = 0; i < ground_.size(); ++i) {
            const Vector2& n = groundNormals_[i];
            const float beyond = (point.x - ground_[i].x) * n.x + (point.y - ground_[i].y) * n.y - insets[i];
            if (beyond < -1e-4f) {
                point -= n * beyond;
                inside = false;
            }
        }
        if (inside)
            break;
    }
    return point;
}

Vector3 Camera::lookDirection() const
{
    Matrix43 rotation;
    rotation.setRotationFromAngles(angles);
    return {rotation.m[0][2], rotation.m[1][2], rotation.m[2][2]};
}

void Camera::rebuildView()
{
    Matrix43 rotation;
    rotation.setRotationFromAngles(angles);
    view_ = Matrix43::makeView(position_, rotation);
    updateViewProjection();
}

void Camera::updateViewProjection()
{
    frustum_ = Frustum::fromViewProjection(view_.toMatrix4x4() * projection_);
}

void Camera::updateProjection()
{
    if (!orthographic) {
        projection_ = Matrix44::perspectiveFovLH(fieldOfView, aspectRatio, 2.0f, 1000.0f);
        return;
    }
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    float width = orthoScale;
    float height = orthoScale;
    if (h < w)
        width = w * orthoScale / h;
    else
        height = h * orthoScale / w;
    projection_ = Matrix44::orthoLH(width, height, 10.0f, 1000.0f);
}

Vector3 Camera::clamped(const Vector3& position) const
{
    Vector3 p = position;
    for (int i = 0; i < 3; ++i) {
        p[i] = std::min(p[i], maxPosition_[i]);
        p[i] = std::max(p[i], minPosition_[i]);
    }
    if (ground_.empty())
        return p;
    const Vector3 look = lookDirection();
    // A camera that hardly looks down keeps itself over the ground instead: its ray would meet
    // the ground far away or never.
    if (look.y >= -minimumDownLook) {
        const Vector2 kept = keptOnGround({p.x, p.z}, std::vector<float>(ground_.size(), 0.0f));
        return {kept.x, p.y, kept.y};
    }
    // Where the rays through the middles of the screen's four edges meet the ground, as offsets
    // from the point under its middle (they depend on the height alone): each edge of the outline
    // keeps that point far enough in for all four to lie inside. A ray above the horizon counts as
    // reaching far; zoomed out beyond what the outline holds, the point stays near its middle.
    const auto onGround = [&](const Vector3& ray) { return ray * (p.y / -std::min(ray.y, -horizonLook)); };
    const Vector3 middle = p + onGround(look);
    const Vector3 side = Vector3{look.z, 0.0f, -look.x}.normalized();
    const Vector3 across = side * (halfViewSlope * aspectRatio);
    const Vector3 up = cross(look, side) * halfViewSlope;
    std::vector<float> insets(ground_.size(), 0.0f);
    for (const Vector3& ray : {look + up, look - up, look + across, look - across}) {
        const Vector3 offset = onGround(ray) - onGround(look);
        for (size_t i = 0; i < ground_.size(); ++i)
            insets[i] = std::max(insets[i], -(offset.x * groundNormals_[i].x + offset.z * groundNormals_[i].y));
    }
    for (size_t i = 0; i < ground_.size(); ++i)
        insets[i] = std::min(insets[i], groundDepths_[i] * keptDepthShare);
    const Vector2 kept = keptOnGround({middle.x, middle.z}, insets);
    p.x += kept.x - middle.x;
    p.z += kept.y - middle.z;
    return p;
}

Vector3 Camera::stepTowardTarget(float dt, bool& moving) const
{
    // A target beyond the bounds is reached at the bound; aiming past it would pin the camera
    // there for good, fighting every pan and scroll.
    const Vector3 remaining = clamped(target) - position_;
    if (remaining.lengthSquared() < closeDistanceSquared) {
        moving = false;
        return {};
    }
    const Vector3 step = remaining.normalized() * (glideSpeed * dt);
    if (remaining.lengthSquared() < step.lengthSquared()) {
        moving = false;
        return remaining;
    }
    moving = true;
    return step;
}

Vector3 Camera::scrollVector(int32_t code) const
{
    const Vector3 f = lookDirection();
    Vector3 v;
    switch (code) {
    case scrollForward: v = {f.x, 0.0f, f.z}; break;
    case scrollForwardRight: v = {f.x + f.z, 0.0f, f.z - f.x}; break;
    case scrollRight: v = {f.z, 0.0f, -f.x}; break;
    case scrollBackRight: v = {f.z - f.x, 0.0f, -f.x - f.z}; break;
    case scrollBack: v = {-f.x, 0.0f, -f.z}; break;
    case scrollBackLeft: v = {-f.x - f.z, 0.0f, f.x - f.z}; break;
    case scrollLeft: v = {-f.z, 0.0f, f.x}; break;
    case scrollForwardLeft: v = {f.x - f.z, 0.0f, f.x + f.z}; break;
    case scrollUp: v = {0.0f, 1.0f, 0.0f}; break;
    case scrollDown: v = {0.0f, -1.0f, 0.0f}; break;
    default: v = f; break;
    }
    return v.normalized();
}

void Camera::update(float dt)
{
    if (movingToTarget) {
        bool moving = true;
        const Vector3 step = stepTowardTarget(dt, moving);
        if (!moving)
            movingToTarget = false;
        setPosition(position_ + step);
    }
    if (edgeScrolling)
        setPosition(position_ + scrollVector(scrollDirection) * (scrollSpeed * dt));
}

void Camera::zoom(int delta)
{
    if (orthographic) {
        // The frustum keeps its old extent until the next view-projection update.
        orthoScale += 0.02f * static_cast<float>(delta);
        updateProjection();
        return;
    }
    // Up and down along the view, so that the ground in the middle of the screen stays there:
    // straight up, the ground near the camera would slip out at the bottom of the screen. A
    // camera that does not look down goes straight up.
    const float wanted = std::clamp(position_.y + 0.01f * static_cast<float>(delta), minPosition_.y, maxPosition_.y);
    const Vector3 look = lookDirection();
    if (look.y > -0.1f) {
        setPosition({position_.x, wanted, position_.z});
        return;
    }
    setPosition(position_ + look * ((wanted - position_.y) / look.y));
}

void Camera::pan(int dx, int dy)
{
    const Matrix43 inverse = Matrix43::invert(view_);
    Vector3 f = inverse.row(2);
    f.y = 0.0f;
    f.normalize();
    const Vector3 rightward{f.z, 0.0f, -f.x};
    setPosition(position_ + rightward * (0.1f * static_cast<float>(dx)) - f * (0.1f * static_cast<float>(dy)));
}

Vector3 Camera::project(const Vector3& point) const
{
    const Vector4 v = view_.toMatrix4x4().transform(point);
    const Vector3 inView{v.x / v.w, v.y / v.w, v.z / v.w};
    const Vector4 p = projection_.transform(inView);
    return {p.x / p.w, p.y / p.w, p.z / p.w};
}

bool Camera::closeTo(const Vector3& a, const Vector3& b)
{
    return (a - b).lengthSquared() < closeDistanceSquared;
}

} // namespace vx
