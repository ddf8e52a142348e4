/*
 * Checks BoundingBox against results worked out by hand or, for transform, against a box built
 * from the eight moved corners. Boxes grow from an inverted empty state through addPoint and
 * merge, and the empty state is then carried through transform and intersectSegment, where it must
 * stay empty or be missed. The segment and triangle tests run tables of named cases whose text is
 * printed when one fails.
 */
#include "brask/math/BoundingBox.h"
#include "brask/math/Matrix43.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vx;
using vx::test::near;

namespace {

const BoundingBox unitBox({0, 0, 0}, {1, 1, 1});

} // namespace

TEST(BoundingBoxTest, GrowsFromEmptyByPointsAndMergesIntoTheOther)
{
    BoundingBox box;
    EXPECT_TRUE(box.isEmpty());
    box.addPoint({1, -2, 3});
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box, BoundingBox({1, -2, 3}, {1, -2, 3}));
    box.addPoint({-1, 5, 3});
    EXPECT_EQ(box, BoundingBox({-1, -2, 3}, {1, 5, 3}));

    // merge grows its argument, not the box it is called on.
    BoundingBox other({0, 0, 0}, {2, 2, 2});
    box.merge(other);
    EXPECT_EQ(other, BoundingBox({-1, -2, 0}, {2, 5, 3}));
    EXPECT_EQ(box, BoundingBox({-1, -2, 3}, {1, 5, 3}));
}

TEST(BoundingBoxTest, TransformGivesTheBoxAroundTheMovedBox)
{
    Matrix43 m;
    m.setRotationY(std::numbers::pi_v<float> / 4);
    // Row 1 is where the y axis goes, so this doubles heights on top of the turn: y from 0 to 1
    // becomes 0 to 2.
    m.setRow(1, {0, 2, 0});
    m.setTranslation({10, 0, -5});
    const BoundingBox box({-1, 0, 1}, {2, 1, 3});

    BoundingBox expected;
    // Bits 0, 1 and 2 of corner choose max or min for x, y and z: corner 5 is max.x, min.y, max.z.
    for (int corner = 0; corner < 8; ++corner)
        expected.addPoint(m.transformPoint(
            {corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y, corner & 4 ? box.max.z : box.min.z}));
    const BoundingBox moved = box.transform(m);
    EXPECT_TRUE(near(moved.min, expected.min));
    EXPECT_TRUE(near(moved.max, expected.max));

    // Empty on one axis is empty: no corners to move.
    EXPECT_EQ(BoundingBox({0, 0, 0}, {1, -1, 1}).transform(m), BoundingBox::empty());
    // The default box has min far above max on every axis, so the first point added replaces both.
    EXPECT_EQ(BoundingBox().transform(m), BoundingBox({1e37f, 1e37f, 1e37f}, {-1e37f, -1e37f, -1e37f}));
}

TEST(BoundingBoxTest, IntersectSegmentAnswersTheEntryFraction)
{
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 delta;
        float expected;
    };
    // The expected value is the share of delta covered on entry. In the last case x reaches 0 at
    // 1/2 and y only at 3/4, so the box is entered at 0.75; in the one before it, y is already -1
    // when x reaches 0, and moving away.
    const Case cases[] = {
        {"starts inside", {0.5f, 0.5f, 0.5f}, {5, 0, 0}, 0.0f},
        {"starts on a face", {0, 0.5f, 0.5f}, {-5, 0, 0}, 0.0f},
        {"enters halfway", {-1, 0.5f, 0.5f}, {2, 0, 0}, 0.5f},
        {"ends just before", {-1, 0.5f, 0.5f}, {0.99f, 0, 0}, BoundingBox::miss},
        {"touches a face at its end", {-1, 0.5f, 0.5f}, {1, 0, 0}, 1.0f},
        {"from above", {0.5f, 3, 0.5f}, {0, -4, 0}, 0.5f},
        {"points away", {-1, 0.5f, 0.5f}, {-1, 0, 0}, BoundingBox::miss},
        {"passes beside", {-1, 2, 0.5f}, {4, 0, 0}, BoundingBox::miss},
        {"diagonal through an edge", {-1, -1, 0.5f}, {2, 2, 0}, 0.5f},
        {"reaches the slab but passes the corner", {-1, -0.5f, 0.5f}, {2, -1, 0}, BoundingBox::miss},
        {"enters through the last slab reached", {-1, -3, 0.5f}, {2, 4, 0}, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(unitBox.intersectSegment(c.origin, c.delta), c.expected) << c.what;

    EXPECT_EQ(BoundingBox().intersectSegment({0, 0, 0}, {1, 1, 1}), BoundingBox::miss);
}

TEST(BoundingBoxTest, TriangleBoxOverlap)
{
    struct Case {
        const char* what;
        std::array<Vector3, 3> triangle;
        bool expected;
    };
    const Vector3 centre(0, 0, 0), half(1, 1, 1);
    // The box spans -1 to 1 on each axis, and touching counts as overlap. The diagonal planes are
    // x + y + z = 3.1 and 2.9, either side of the 3 that corner (1, 1, 1) reaches. In the last
    // case the axis (1, 1, 0) separates: the box goes up to 2 and the triangle starts at 2.1.
    const Case cases[] = {
        {"wholly inside", {Vector3(0, 0, 0), Vector3(0.5f, 0, 0), Vector3(0, 0.5f, 0)}, true},
        {"encloses the box in its plane", {Vector3(-10, -10, 0), Vector3(10, -10, 0), Vector3(0, 10, 0)}, true},
        {"corners outside, surface through the box", {Vector3(-5, 0.5f, -5), Vector3(5, 0.5f, -5), Vector3(0, 0.5f, 5)}, true},
        {"beside the box on one axis", {Vector3(2, -5, -5), Vector3(2, 5, -5), Vector3(2, 0, 5)}, false},
        {"touches a face", {Vector3(1, -5, -5), Vector3(1, 5, -5), Vector3(1, 0, 5)}, true},
        {"plane passes the box diagonally", {Vector3(3.1f, 0, 0), Vector3(0, 3.1f, 0), Vector3(0, 0, 3.1f)}, false},
        {"plane cuts a corner", {Vector3(2.9f, 0, 0), Vector3(0, 2.9f, 0), Vector3(0, 0, 2.9f)}, true},
        // Only an edge cross axis separates these: each box axis and the triangle's plane overlap.
        {"past an edge of the box", {Vector3(1.6f, 0.5f, 0), Vector3(0.5f, 1.6f, 0), Vector3(3, 3, 10)}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundingBox::triangleBoxOverlap(centre, half, c.triangle), c.expected) << c.what;

    // The box centre moves the test.
    const std::array<Vector3, 3> far{Vector3(10, 10, 10), Vector3(10.5f, 10, 10), Vector3(10, 10.5f, 10)};
    EXPECT_FALSE(BoundingBox::triangleBoxOverlap(centre, half, far));
    EXPECT_TRUE(BoundingBox::triangleBoxOverlap({10, 10, 10}, half, far));
}
