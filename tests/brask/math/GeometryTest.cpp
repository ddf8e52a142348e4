/*
 * Runs the free geometry functions over hand-worked cases: turn direction and segment tests in the
 * plane, a Bézier curve, launch angles, headings and angle differences. Many cases sit close to
 * where an answer changes, such as just inside and just outside a tolerance or at the limit of
 * reach. Headings are also checked against Matrix43, so the two must keep the same sense of
 * rotation.
 */
#include "brask/math/Geometry.h"
#include "brask/math/Matrix43.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vx;
using vx::test::near;

namespace {

using vx::test::pi;

} // namespace

TEST(GeometryTest, Ccw2d)
{
    struct Case {
        const char* what;
        Vector2 a, b, c;
        int expected;
    };
    // 1 and -1 also settle points in line with a and b: beyond b counts as a left turn, behind a
    // as a right turn, and 0 is kept for the stretch between them, b included.
    const Case cases[] = {
        {"left turn", {0, 0}, {1, 0}, {1, 1}, 1},
        {"right turn", {0, 0}, {1, 0}, {1, -1}, -1},
        {"in line beyond b", {0, 0}, {1, 0}, {2, 0}, 1},
        {"in line between a and b", {0, 0}, {2, 0}, {1, 0}, 0},
        {"on b", {0, 0}, {2, 0}, {2, 0}, 0},
        {"in line behind a", {0, 0}, {1, 0}, {-1, 0}, -1},
        {"vertical line behind a", {0, 0}, {0, 1}, {0, -1}, -1},
        {"within the tolerance of the line", {0, 0}, {1, 0}, {0.5f, 0.005f}, 0},
        {"just beyond the tolerance", {0, 0}, {1, 0}, {0.5f, 0.02f}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ccw2d(c.a, c.b, c.c), c.expected) << c.what;
}

TEST(GeometryTest, SegmentsIntersectAndLieOnLines)
{
    struct Case {
        const char* what;
        Segment2 s1, s2;
        bool intersect;
        bool onLine;
    };
    const Case cases[] = {
        {"crossing", {0, 0, 2, 2}, {0, 2, 2, 0}, true, false},
        {"apart", {0, 0, 1, 0}, {0, 1, 1, 1}, false, false},
        {"touching at an end", {0, 0, 1, 1}, {1, 1, 2, 0}, true, false},
        {"T-junction", {0, 0, 2, 0}, {1, 0, 1, 5}, true, false},
        {"one would cross the other's line beyond its end", {0, 0, 1, 0}, {2, -1, 2, 1}, false, false},
        {"overlapping on one line", {0, 0, 2, 0}, {1, 0, 3, 0}, true, true},
        {"on one line but apart", {0, 0, 1, 0}, {2, 0, 3, 0}, false, true},
        {"parallel", {0, 0, 1, 1}, {1, 0, 2, 1}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsIntersect2d(c.s1, c.s2), c.intersect) << c.what;
        // Crossing must not depend on which segment comes first; segmentOnLine2d is not swapped,
        // as its first argument gives the line.
        EXPECT_EQ(segmentsIntersect2d(c.s2, c.s1), c.intersect) << c.what << " (swapped)";
        EXPECT_EQ(segmentOnLine2d(c.s1, c.s2), c.onLine) << c.what;
    }
    // Within tolerance of the line: 0.005 off a line of length 1.
    EXPECT_TRUE(segmentOnLine2d({0, 0, 1, 0}, {5, 0.005f, 6, -0.005f}));
    // One end exactly on the line is not enough when the other is 0.02 off.
    EXPECT_FALSE(segmentOnLine2d({0, 0, 1, 0}, {5, 0, 6, 0.02f}));
}

TEST(GeometryTest, QuadraticBezier)
{
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(2, 0, 4);
    EXPECT_EQ(quadraticBezier(p0, p1, p2, 0), p0);
    EXPECT_EQ(quadraticBezier(p0, p1, p2, 1), p2);
    // (1-t)²·p0 + 2(1-t)t·p1 + t²·p2 at t = 0.5: p0/4 + p1/2 + p2/4.
    EXPECT_TRUE(near(quadraticBezier(p0, p1, p2, 0.5f), {1, 1, 1}));
}

TEST(GeometryTest, BallisticLaunchAngles)
{
    // No launch angle is -7, so a failing call that wrote to its outputs would show.
    float low = -7, high = -7;
    // v = 20, x = 10, y = 0: D = 160000 - 19.6·19.6·100 = 121584.
    ASSERT_TRUE(ballisticLaunchAngles(20, 10, 0, low, high));
    // 400 is v² and 196 is 19.6·10; √121584 is about 348.7, which gives angles of about 0.256 and
    // 1.315.
    EXPECT_NEAR(low, std::atan((400 - std::sqrt(121584.0f)) / 196), 1e-5f);
    EXPECT_NEAR(high, std::atan((400 + std::sqrt(121584.0f)) / 196), 1e-5f);
    EXPECT_NEAR(low + high, pi / 2, 1e-4f) << "on level ground the two angles are complementary";

    // Out of reach, and exactly at the limit (D = 0: v = 14, x = 10, y = 0 gives 38416 - 38416).
    low = high = -7;
    EXPECT_FALSE(ballisticLaunchAngles(10, 100, 0, low, high));
    EXPECT_FALSE(ballisticLaunchAngles(14, 10, 0, low, high));
    EXPECT_EQ(low, -7);
    EXPECT_EQ(high, -7);

    // Straight up, and the starting point itself: defined angles, never NaN.
    ASSERT_TRUE(ballisticLaunchAngles(20, 0, 5, low, high));
    // With x = 0 the divisor 19.6·x of the formula above is 0, which is why these points have
    // cases of their own.
    EXPECT_FLOAT_EQ(low, pi / 2);
    EXPECT_FLOAT_EQ(high, pi / 2);
    ASSERT_TRUE(ballisticLaunchAngles(20, 0, 0, low, high));
    EXPECT_EQ(low, 0);
    EXPECT_FLOAT_EQ(high, pi / 2);
}

TEST(GeometryTest, HeadingFromDirection)
{
    struct Case {
        Vector3 direction;
        float heading;
    };
    // Headings run from 0 at +Z through π/2 at +X, with height ignored; -Z gives π rather than -π,
    // and a direction with no horizontal part gives π/2.
    const Case cases[] = {
        {{0, 0, 1}, 0},
        {{1, 0, 0}, pi / 2},
        {{-1, 0, 0}, -pi / 2},
        {{0, 0, -1}, pi},
        {{3, 7, 3}, pi / 4},
        {{-2, 0, -2}, -3 * pi / 4},
        {{0, 5, 0}, pi / 2},
        {{0, 0, 0}, pi / 2},
    };
    for (const Case& c : cases) {
        const float heading = headingFromDirection(c.direction);
        EXPECT_NEAR(heading, c.heading, 1e-5f) << c.direction;
    }

    // Tiny components square to subnormals, and the normalised z comes out above 1.
    const float tiny = headingFromDirection({1.04346e-23f, 0, 1.18403428e-22f});
    EXPECT_FALSE(std::isnan(tiny));
    // The heading is really about 0.088, hence the wide tolerance. An arc cosine of a value above
    // 1 would be NaN.
    EXPECT_NEAR(tiny, 0, 0.1f);

    // A rotation about Y by the heading turns +Z onto the direction.
    for (const Vector3 v : {Vector3(1, 0, 2), Vector3(-3, 0, 1), Vector3(-1, 0, -1), Vector3(2, 0, -5)}) {
        Matrix43 turn;
        turn.setRotationY(headingFromDirection(v));
        EXPECT_TRUE(near(turn.transformPoint({0, 0, 1}), v.normalized())) << v;
    }
}

TEST(GeometryTest, AngleDifferenceTakesTheShorterWay)
{
    struct Case {
        float from, to, expected;
    };
    // From 3 to -3 the direct way is -6 and the way across π is 2π - 6, about 0.283. 7π/2 loses
    // two full turns to become -π/2, and 10π is five full turns, which leaves -0.2.
    const Case cases[] = {
        {0, 1, 1},
        {1, 0, -1},
        {3.0f, -3.0f, 2 * pi - 6.0f},
        {-3.0f, 3.0f, 6.0f - 2 * pi},
        {0, 7 * pi / 2, -pi / 2},
        {10 * pi + 0.1f, -0.1f, -0.2f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(angleDifference(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
    EXPECT_NEAR(angleDifference(3.0f, -3.0f), 0.283f, 1e-3f);
}
