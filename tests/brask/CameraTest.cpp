#include "brask/Camera.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace vx;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, PositionIsClampedToItsBoundsAndTheMinimumWinsWhereTheyCross)
{
    Camera camera;
    camera.setPosition({1000.0f, 5.0f, 0.0f});
    EXPECT_EQ(camera.position(), (Vector3{500.0f, 20.0f, 0.0f}));

    camera.setPosition({-600.0f, 300.0f, -100.0f});
    EXPECT_EQ(camera.position(), (Vector3{-500.0f, 200.0f, -100.0f}));

    // New bounds pull the current position in at once.
    camera.setBounds({-50.0f, 20.0f, -50.0f}, 40.0f, 120.0f, 40.0f);
    EXPECT_EQ(camera.position(), (Vector3{-50.0f, 120.0f, -50.0f}));

    camera.setBounds({10.0f, 20.0f, 0.0f}, 5.0f, 120.0f, 40.0f);
    EXPECT_EQ(camera.position().x, 10.0f);
}

// The view stays over the ground's outline whatever its shape, the yaw, the height or the way in,
// where the box alone would let it go far beyond: low down the ground under the middles of the
// screen's edges stays on it (the view is full of ground); high up, where the view spans more than
// the outline, the middle does, and zooming out still reaches the top of the box.
TEST(Camera, TheViewStaysOverTheGroundsOutline)
{
    const auto groundUnder = [](const Camera& camera, float ndcX, float ndcY) {
        const Matrix43 inverse = Matrix43::invert(camera.view());
        const Vector3 p = camera.position();
        // The field of view is 45 degrees high.
        const float slope = std::tan(0.785398f / 2.0f);
        const Vector3 ray = inverse.row(2) + inverse.row(0) * (ndcX * slope * camera.aspectRatio) +
                            inverse.row(1) * (ndcY * slope);
        return p + ray * (p.y / -ray.y);
    };
    struct Outline {
        const char* name;
        std::vector<Vector2> corners; // counter-clockwise
    };
    // A rectangle, and a diamond as a map of hexes in a rhombus makes: its bounding box's corners
    // are void.
    const std::vector<Outline> outlines{
        {"rectangle", {{-150.0f, -100.0f}, {150.0f, -100.0f}, {150.0f, 100.0f}, {-150.0f, 100.0f}}},
        {"diamond", {{0.0f, -140.0f}, {90.0f, 0.0f}, {0.0f, 140.0f}, {-90.0f, 0.0f}}},
    };
    struct Case {
        float yaw;
        Vector3 asked;
        bool edgesInside;
    };
    const std::vector<Case> cases{
        {0.0f, {0.0f, 30.0f, 500.0f}, true},
        {0.0f, {0.0f, 30.0f, -500.0f}, true},
        {0.0f, {500.0f, 40.0f, 0.0f}, true},
        {pi / 2.0f, {500.0f, 30.0f, 500.0f}, true},
        {pi, {-500.0f, 30.0f, -500.0f}, true},
        {-pi / 4.0f, {-500.0f, 30.0f, 500.0f}, true},
        {0.0f, {500.0f, 200.0f, 500.0f}, false},
        {pi / 3.0f, {-500.0f, 200.0f, -500.0f}, false},
    };
    for (const Outline& outline : outlines) {
        const auto inside = [&](const Vector3& g) {
            for (size_t i = 0; i < outline.corners.size(); ++i) {
                const Vector2& a = outline.corners[i];
                const Vector2& b = outline.corners[(i + 1) % outline.corners.size()];
                if ((b.x - a.x) * (g.z - a.y) - (b.y - a.y) * (g.x - a.x) < -0.02f * (b - a).length())
                    return false;
            }
            return true;
        };
        for (const bool reversed : {false, true}) {
            std::vector<Vector2> given = outline.corners;
            if (reversed)
                std::reverse(given.begin(), given.end());
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message() << outline.name << (reversed ? " clockwise" : "") << " yaw " << c.yaw
                                                << " asked " << c.asked.x << ", " << c.asked.y << ", " << c.asked.z);
                Camera camera;
                camera.angles = {c.yaw, 0.8f, 0.0f};
                camera.setGround(given);
                camera.setPosition(c.asked);
                EXPECT_NEAR(camera.position().y, c.asked.y, 1e-4f);
                EXPECT_TRUE(inside(groundUnder(camera, 0.0f, 0.0f)));
                if (c.edgesInside) {
                    for (const auto& [x, y] : {std::pair{-1.0f, 0.0f}, std::pair{1.0f, 0.0f}, std::pair{0.0f, -1.0f},
                             std::pair{0.0f, 1.0f}}) {
                        const Vector3 g = groundUnder(camera, x, y);
                        EXPECT_TRUE(inside(g)) << "the edge " << x << ", " << y << " on " << g.x << ", " << g.z;
                    }
                }
                camera.zoom(100000);
                EXPECT_NEAR(camera.position().y, 200.0f, 1e-3f) << "the zoom's reach";
                EXPECT_TRUE(inside(groundUnder(camera, 0.0f, 0.0f)));
            }
        }
    }
}

TEST(Camera, GlideArrivesExactlyOnTheTargetAndStops)
{
    Camera camera;
    camera.setPosition({0.0f, 50.0f, 0.0f});
    camera.target = {0.6f, 50.0f, 0.8f}; // 1 unit away; a step at dt 0.01 is 3.2
    camera.movingToTarget = true;
    camera.update(0.01f);
    EXPECT_EQ(camera.position(), camera.target);
    EXPECT_FALSE(camera.movingToTarget);

    camera.target = {0.0f, 50.0f, 100.0f};
    camera.movingToTarget = true;
    camera.update(0.01f);
    expectNear(camera.position(), {0.6f, 50.0f, 0.8f + 3.2f}, 0.05f);
    EXPECT_NEAR((camera.position() - Vector3{0.6f, 50.0f, 0.8f}).length(), 3.2f, 1e-4f);
    EXPECT_TRUE(camera.movingToTarget);

    // A target beyond the bounds (a headquarters at the map's edge) is reached at the bound, and
    // the glide ends there instead of holding the camera against it.
    camera.target = {0.0f, 500.0f, 0.0f};
    camera.movingToTarget = true;
    for (int i = 0; i < 20; ++i)
        camera.update(0.1f);
    EXPECT_EQ(camera.position(), (Vector3{0.0f, 200.0f, 0.0f}));
    EXPECT_FALSE(camera.movingToTarget);
}

TEST(Camera, EdgeScrollDirectionsFollowTheYawAndDiagonalsAreTheSumOfTheirNeighbours)
{
    for (const float yaw : {0.0f, pi / 2.0f, 0.7f}) {
        Camera camera;
        camera.angles = {yaw, 0.8f, 0.0f};
        camera.rebuildView();
        const Vector3 forward = camera.scrollVector(Camera::scrollForward);
        expectNear(forward, {std::sin(yaw), 0.0f, std::cos(yaw)});
        for (int code = Camera::scrollForward; code <= Camera::scrollForwardLeft; code += 2) {
            const Vector3 before = camera.scrollVector(code);
            const Vector3 after = camera.scrollVector((code + 2) % 8);
            expectNear(camera.scrollVector(code + 1), (before + after).normalized());
            EXPECT_NEAR(camera.scrollVector(code).y, 0.0f, 1e-6f);
        }
        expectNear(camera.scrollVector(Camera::scrollBack), -forward);
        expectNear(camera.scrollVector(Camera::scrollRight), {forward.z, 0.0f, -forward.x});
        expectNear(camera.scrollVector(Camera::scrollUp), {0.0f, 1.0f, 0.0f});
        expectNear(camera.scrollVector(Camera::scrollDown), {0.0f, -1.0f, 0.0f});
        // Unknown codes go along the look direction itself, downward here.
        EXPECT_LT(camera.scrollVector(42).y, -0.5f);
    }

    Camera camera;
    camera.setPosition({0.0f, 50.0f, 0.0f});
    camera.edgeScrolling = true;
    camera.scrollDirection = Camera::scrollBackLeft;
    camera.update(0.5f);
    const float s = 50.0f / std::sqrt(2.0f);
    expectNear(camera.position(), {-s, 50.0f, -s});
}

TEST(Camera, OrthographicProjectionSpansTheScaleOverTheSmallerScreenSide)
{
    Camera camera;
    camera.orthographic = true;
    camera.screenWidth = 1024;
    camera.screenHeight = 768;
    camera.updateProjection();
    EXPECT_NEAR(2.0f / camera.projection().m[0][0], 266.67f, 0.01f);
    EXPECT_NEAR(2.0f / camera.projection().m[1][1], 200.0f, 1e-3f);

    camera.screenWidth = 600;
    camera.screenHeight = 900;
    camera.updateProjection();
    EXPECT_NEAR(2.0f / camera.projection().m[0][0], 200.0f, 1e-3f);
    EXPECT_NEAR(2.0f / camera.projection().m[1][1], 300.0f, 1e-3f);
}

TEST(Camera, ZoomRaisesThePerspectiveCameraOrWidensTheOrthographicView)
{
    Camera camera;
    camera.setPosition({0.0f, 40.0f, 0.0f});
    camera.zoom(120);
    EXPECT_NEAR(camera.position().y, 41.2f, 1e-4f);
    camera.zoom(-100000);
    EXPECT_EQ(camera.position().y, 20.0f);

    // Looking down, it backs away along its view: the ground in the middle of the screen stays
    // there, up to the highest it may go.
    Camera down;
    down.angles = {0.3f, 0.8f, 0.0f};
    down.setPosition({10.0f, 50.0f, -20.0f});
    const auto middleOfTheGround = [&] {
        const Matrix43 inverse = Matrix43::invert(down.view());
        const Vector3 forward = inverse.row(2).normalized();
        return down.position() + forward * (-down.position().y / forward.y);
    };
    const Vector3 looked = middleOfTheGround();
    down.zoom(3000);
    EXPECT_NEAR(down.position().y, 80.0f, 1e-3f);
    EXPECT_NEAR(middleOfTheGround().x, looked.x, 1e-3f);
    EXPECT_NEAR(middleOfTheGround().z, looked.z, 1e-3f);
    down.zoom(100000);
    EXPECT_EQ(down.position().y, 200.0f);
    EXPECT_NEAR(middleOfTheGround().z, looked.z, 1e-2f);

    camera.orthographic = true;
    camera.updateProjection();
    camera.updateViewProjection();
    const Frustum before = camera.frustum();
    camera.zoom(100);
    EXPECT_FLOAT_EQ(camera.orthoScale, 202.0f);
    EXPECT_NEAR(2.0f / camera.projection().m[1][1], 202.0f, 1e-3f);
    EXPECT_EQ(camera.frustum().planes, before.planes);
}

TEST(Camera, PanMovesOverTheGroundRelativeToTheView)
{
    Camera camera;
    camera.angles = {pi / 2.0f, 0.8f, 0.0f}; // looking along +x, tilted down
    camera.setPosition({0.0f, 50.0f, 0.0f});
    camera.pan(10, 0);
    expectNear(camera.position(), {0.0f, 50.0f, -1.0f});
    camera.pan(0, 10);
    expectNear(camera.position(), {-1.0f, 50.0f, -1.0f});
}

TEST(Camera, ProjectionMapsTheViewVolumeToDeviceCoordinatesAndTheFrustumFollows)
{
    Camera camera;
    camera.aspectRatio = 1.0f;
    camera.updateProjection();
    camera.setPosition({0.0f, 50.0f, 0.0f}); // angles 0: looking along +z

    expectNear(camera.project({0.0f, 50.0f, 2.0f}), {0.0f, 0.0f, 0.0f});
    expectNear(camera.project({0.0f, 50.0f, 1000.0f}), {0.0f, 0.0f, 1.0f});
    // The edge of a 45-degree field of view.
    const float edge = 100.0f * std::tan(pi / 8.0f);
    expectNear(camera.project({edge, 50.0f + edge, 100.0f}), {1.0f, 1.0f, camera.project({0, 50, 100}).z});

    EXPECT_TRUE(sphereInFrustum({0.0f, 50.0f, 100.0f}, 1.0f, camera.frustum()));
    EXPECT_FALSE(sphereInFrustum({0.0f, 50.0f, -100.0f}, 1.0f, camera.frustum()));
    EXPECT_FALSE(sphereInFrustum({200.0f, 50.0f, 100.0f}, 1.0f, camera.frustum()));

    EXPECT_TRUE(Camera::closeTo({1.0f, 1.0f, 1.0f}, {1.005f, 1.0f, 1.0f}));
    EXPECT_FALSE(Camera::closeTo({1.0f, 1.0f, 1.0f}, {1.02f, 1.0f, 1.0f}));
}

} // namespace
