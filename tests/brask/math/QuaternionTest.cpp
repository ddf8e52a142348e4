/*
 * Checks quaternions built from an axis and angle or from Euler angles, and the spherical blend
 * between two of them. Results are compared with closed-form values or with the same rotation made
 * by Matrix43, using the local helpers to build and apply quaternions. Where a PlatformGuard is in
 * place, its recorded message boxes show whether an assertion fired.
 */
#include "brask/math/Geometry.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Quaternion.h"
#include "support/MathNear.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace vx;
using vx::test::near;

namespace {

using vx::test::pi;

Quaternion axisAngle(const Vector3& axis, float angle)
{
    Quaternion q;
    q.setAxisAngle(axis, angle);
    return q;
}

// The rotation of a unit quaternion for row vectors.
Vector3 rotate(const Quaternion& q, const Vector3& p)
{
    const float w = q.w, x = q.x, y = q.y, z = q.z;
    // Each row is the image of one basis vector. For a turn by a about Y, row 0 becomes (cos a, 0,
    // -sin a), so (1, 0, 0) turned by π/2 lands on (0, 0, -1).
    Matrix43 m;
    m.setRow(0, {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)});
    m.setRow(1, {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)});
    m.setRow(2, {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)});
    return m.transformPoint(p);
}

} // namespace

TEST(QuaternionTest, AxisAngleAndBack)
{
    test::PlatformGuard guard;
    const Quaternion q = axisAngle({0, 1, 0}, pi / 2);
    EXPECT_TRUE(near(q, {std::cos(pi / 4), 0, std::sin(pi / 4), 0}));
    EXPECT_NEAR(q.angle(), pi / 2, 1e-5f);
    EXPECT_TRUE(near(q.axis(), {0, 1, 0}));
    EXPECT_TRUE(guard.messageBox().shown().empty());

    // Without a turn there is no axis to recover, so X is the fallback. With w = -1 the half angle
    // is π, which gives the angle 2π but again no axis.
    EXPECT_EQ(Quaternion().angle(), 0.0f);
    EXPECT_EQ(Quaternion().axis(), Vector3(1, 0, 0));
    EXPECT_EQ(Quaternion(-1, 0, 0, 0).angle(), 2 * pi);
    EXPECT_EQ(Quaternion(-1, 0, 0, 0).axis(), Vector3(1, 0, 0));
}

TEST(QuaternionTest, AxisOfWrongLengthFailsAnAssertionButStillBuilds)
{
    test::PlatformGuard guard;
    const Quaternion q = axisAngle({2, 0, 0}, pi);
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
    // The axis is used as given, not normalized: sin(π/2) times 2 puts 2 into x.
    EXPECT_TRUE(near(q, {0, 2, 0, 0}));

    guard.messageBox().clear();
    // A length slightly off 1 is within the tolerance of the check. The box list was cleared
    // first, so the earlier assertion does not count here.
    axisAngle({1.0099f, 0, 0}, 1.0f);
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST(QuaternionTest, EulerRoundTripAgreesWithTheMatrixRotation)
{
    // The middle angles stay inside ±π/2, where the angles read back are the ones put in.
    const Vector3 cases[] = {{0.3f, 0.8f, 0.0f}, {0.4f, -0.5f, 0.7f}, {-2.0f, 1.0f, -1.5f}, {0, 0, 0}};
    for (const Vector3& angles : cases) {
        Quaternion q;
        q.setEuler(angles);
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q.toEuler(), angles)) << angles;

        Matrix43 m;
        m.setRotationFromAngles(angles);
        for (const Vector3& p : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0.3f, -2, 5)})
            EXPECT_TRUE(near(rotate(q, p), m.transformPoint(p))) << angles;
    }

    // Looking straight up or down keeps the yaw.
    for (const Vector3& angles : {Vector3(0.3f, pi / 2, 0), Vector3(-2.0f, -pi / 2, 0)}) {
        // Here yaw and roll turn about the same line, so only their combination is known; the
        // result must put it all into yaw.
        Quaternion q;
        q.setEuler(angles);
        EXPECT_TRUE(near(q.toEuler(), angles)) << angles;
    }
}

TEST(QuaternionTest, SlerpEndsAndHalfway)
{
    test::PlatformGuard guard;
    const Quaternion from = axisAngle({0, 1, 0}, 0.2f);
    const Quaternion to = axisAngle({0, 1, 0}, 1.4f);
    // Factors outside 0 to 1 are clamped, and the ends come back exactly, hence EXPECT_EQ instead
    // of near.
    EXPECT_EQ(quaternionSlerp(from, to, 0.0f), from);
    EXPECT_EQ(quaternionSlerp(from, to, -1.0f), from);
    EXPECT_EQ(quaternionSlerp(from, to, 1.0f), to);
    EXPECT_EQ(quaternionSlerp(from, to, 2.0f), to);
    // The angle grows evenly with the factor: 0.2 + 0.5 * 1.2 = 0.8, and 0.2 + 0.25 * 1.2 = 0.5.
    EXPECT_TRUE(near(quaternionSlerp(from, to, 0.5f), axisAngle({0, 1, 0}, 0.8f)));
    EXPECT_TRUE(near(quaternionSlerp(from, to, 0.25f), axisAngle({0, 1, 0}, 0.5f)));

    // The negation is the same rotation: the shorter arc stays where it is.
    EXPECT_TRUE(near(quaternionSlerp(from, -from, 0.5f), from));
    // Going the short way round from 0.2 to -0.2 about Y passes through 0, not through π.
    const Quaternion back = -axisAngle({0, 1, 0}, -0.2f);
    EXPECT_TRUE(near(quaternionSlerp(from, back, 0.5f), Quaternion()));
    // Equal quaternions (no arc to divide by) blend linearly.
    EXPECT_TRUE(near(quaternionSlerp(from, from, 0.5f), from, 1e-6f));
    EXPECT_TRUE(near(quaternionSlerp(from, axisAngle({0, 1, 0}, 0.2001f), 0.5f), axisAngle({0, 1, 0}, 0.20005f), 1e-6f));
    EXPECT_TRUE(guard.messageBox().shown().empty());

    // Only the assertion matters here: the first input has length 2, and the blend expects unit
    // quaternions.
    quaternionSlerp(Quaternion(2, 0, 0, 0), Quaternion(1, 0, 0, 0), 0.5f);
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
}
