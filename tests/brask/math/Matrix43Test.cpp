/*
 * Checks Matrix43 mostly through what it does to points: a point is a row vector, the left factor
 * of a product applies first, and row 3 carries the translation. Products and inverses are
 * compared with the same steps taken one at a time or undone. A PlatformGuard watches that
 * inversions bring up no message box. Comparisons are exact where the numbers are small and whole
 * or merely copied, and within a tolerance where rotations round.
 */
#include "brask/math/Matrix43.h"
#include "brask/math/Matrix44.h"
#include "support/MathNear.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vx;
using vx::test::near;
using vx::test::nearMatrix;

namespace {

using vx::test::pi;

Matrix43 someAffine()
{
    Matrix43 m;
    m.setRotationFromAngles({0.4f, -0.3f, 1.1f});
    // The rows are scaled after the rotation is set, since setting it writes them. Scales 2, 1 and
    // 0.5 are uneven, so the transpose of the rotation part is no inverse.
    m.setRow(0, m.row(0) * 2.0f);
    m.setRow(2, m.row(2) * 0.5f);
    m.setTranslation({3, -4, 5});
    return m;
}

} // namespace

TEST(Matrix43Test, PointsAreRowVectorsTimesRotationPlusTranslation)
{
    Matrix43 m;
    m.setRow(0, {1, 2, 3});
    m.setRow(1, {4, 5, 6});
    m.setRow(2, {7, 8, 9});
    m.setTranslation({10, 20, 30});
    // x' = x·m00 + y·m10 + z·m20 + tx, and likewise for the other columns.
    EXPECT_EQ(m.transformPoint({1, 0, 0}), Vector3(11, 22, 33));
    EXPECT_EQ(m.transformPoint({1, 1, 1}), Vector3(22, 35, 48));
    EXPECT_EQ(Matrix43().transformPoint({1, 2, 3}), Vector3(1, 2, 3));
}

TEST(Matrix43Test, MultiplyAppliesTheLeftMatrixFirst)
{
    const Matrix43 move = test::translation({1, 0, 0});
    Matrix43 turn;
    turn.setRotationY(pi / 2);
    // Rotation about Y by π/2 takes +X to -Z.
    EXPECT_TRUE(near(Matrix43::multiply(move, turn).transformPoint({0, 0, 0}), {0, 0, -1}));
    // Here the origin stays put under the turn and then moves to (1, 0, 0); above, it moves first
    // and is then swung round.
    EXPECT_TRUE(near(Matrix43::multiply(turn, move).transformPoint({0, 0, 0}), {1, 0, 0}));

    const Matrix43 a = someAffine();
    Matrix43 b;
    b.setRotationFromAngles({-1.0f, 0.2f, 0.3f});
    b.setTranslation({0.5f, 7, -2});
    const Vector3 p(1.5f, -2, 0.25f);
    EXPECT_TRUE(near((a * b).transformPoint(p), b.transformPoint(a.transformPoint(p))));
}

TEST(Matrix43Test, InvertUndoesAnAffineTransform)
{
    test::PlatformGuard guard;
    const Matrix43 m = someAffine();
    const Matrix43 inverse = Matrix43::invert(m);
    EXPECT_TRUE(nearMatrix(m * inverse, Matrix43()));
    EXPECT_TRUE(nearMatrix(inverse * m, Matrix43()));
    EXPECT_TRUE(near(inverse.transformPoint(m.transformPoint({1, 2, 3})), {1, 2, 3}));
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST(Matrix43Test, AFlatMatrixInvertsToItsPseudoInverseWithoutAnAssertion)
{
    // A bone scaled to 0 along some axes, turned and moved: the inverse takes a point back to the
    // nearest point the matrix reaches, and the flattened axes to 0.
    const auto bone = [](const Vector3& scale, float turn) {
        Matrix43 m;
        m.setRotationFromAngles({turn, 0.3f * turn, -0.5f * turn});
        // Scaling a row scales that axis before the turn, so a factor of 0 loses one coordinate of
        // the original point: with {2, 0, 0.5}, (1, 2, 3) comes back as (1, 0, 3).
        m.setRow(0, m.row(0) * scale.x);
        m.setRow(1, m.row(1) * scale.y);
        m.setRow(2, m.row(2) * scale.z);
        m.setTranslation({4, -5, 6});
        return m;
    };
    const struct {
        const char* name;
        Matrix43 matrix;
        Vector3 back; // where (1, 2, 3) comes back to
    } cases[] = {
        {"one axis at 0", bone({2, 0, 0.5f}, 0.7f), {1, 0, 3}},
        {"two axes at 0", bone({0, 3, 0}, -1.2f), {0, 2, 0}},
        {"every axis at 0", bone({0, 0, 0}, 0.4f), {0, 0, 0}},
        {"small but even, below the limit", bone({0.009f, 0.009f, 0.009f}, 2.0f), {1, 2, 3}},
        {"a row of 0 without a turn", bone({1, 0, 1}, 0.0f), {1, 0, 3}},
    };
    test::PlatformGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix43& m = c.matrix;
        const Matrix43 inverse = Matrix43::invert(m);
        EXPECT_TRUE(near(inverse.transformPoint(m.transformPoint({1, 2, 3})), c.back, 1e-3f));
        // The defining properties of the pseudo-inverse, translation included.
        EXPECT_TRUE(nearMatrix(m * inverse * m, m));
        // The looser tolerance allows for the size of the entries: a scale of 0.009 inverts to
        // about 111.
        EXPECT_TRUE(nearMatrix(inverse * m * inverse, inverse, 1e-2f));
    }
    EXPECT_TRUE(guard.messageBox().shown().empty());

    // Just above the limit a matrix inverts as any other.
    Matrix43 small;
    small.setRow(0, {0.01f, 0, 0});
    small.setRow(1, {0, 0.01f, 0});
    small.setRow(2, {0, 0, 0.02f});
    // The determinant is 0.01·0.01·0.02 = 2e-6, against 7.29e-7 for the even scale of 0.009 above.
    EXPECT_TRUE(nearMatrix(Matrix43::invert(small) * small, Matrix43()));
    EXPECT_TRUE(guard.messageBox().shown().empty());
}

TEST(Matrix43Test, RotationYAndScale)
{
    Matrix43 m = test::translation({9, 9, 9});
    m.setRotationY(pi / 2);
    // setRotationY clears the translation, whereas setRotationFromAngles keeps it, so a
    // translation has to be set after the former.
    EXPECT_EQ(m.translation(), Vector3(0, 0, 0));
    // +Z turns to +X: the heading convention, where π/2 is +X.
    EXPECT_TRUE(near(m.transformPoint({0, 0, 1}), {1, 0, 0}));

    Matrix43 s = someAffine();
    EXPECT_TRUE(near(s.scale(), {2, 1, 0.5f}));
}

TEST(Matrix43Test, RotationFromAnglesAndBackToEuler)
{
    // The angles are yaw, pitch and roll. Pitch stays within ±π/2 and the others within ±π; beyond
    // that the same rotation has another set of angles, and toEuler could not tell which one was
    // given.
    const Vector3 cases[] = {
        {0.3f, 0.8f, 0.0f}, {0.0f, 0.0f, 0.0f}, {-2.5f, 0.4f, 1.2f}, {1.0f, -1.2f, -0.7f}, {3.0f, 0.0f, -3.0f}};
    for (const Vector3& angles : cases) {
        Matrix43 m = test::translation({1, 2, 3});
        m.setRotationFromAngles(angles);
        EXPECT_EQ(m.translation(), Vector3(1, 2, 3));
        EXPECT_TRUE(near(m.toEuler(), angles)) << angles;
        EXPECT_NEAR(m.determinant(), 1.0f, test::tolerance);
    }

    // Looking straight down: yaw is kept, roll folds into it.
    Matrix43 down;
    down.setRotationFromAngles({0.7f, pi / 2, 0});
    EXPECT_TRUE(near(down.toEuler(), {0.7f, pi / 2, 0}));
}

TEST(Matrix43Test, ViewOfACameraLooksAlongColumnTwo)
{
    Matrix43 r;
    r.setRotationFromAngles({0.6f, 0.5f, 0.0f});
    const Vector3 eye(10, 50, -20);
    const Matrix43 view = Matrix43::makeView(eye, r);
    // Column 2 of r is the view direction: its dot products with the three columns are 0, 0 and 1,
    // so a point 5 along it lands at (0, 0, 5).
    const Vector3 look(r.m[0][2], r.m[1][2], r.m[2][2]);
    EXPECT_TRUE(near(view.transformPoint(eye), {0, 0, 0}));
    EXPECT_TRUE(near(view.transformPoint(eye + look * 5.0f), {0, 0, 5}));
    // The view moves eye to the origin and then rotates by r, so undoing it takes the transposed
    // rotation first and the move back second.
    EXPECT_TRUE(nearMatrix(Matrix43::invert(view), Matrix43::multiply(r.transposedRotation(), test::translation(eye))));
}

TEST(Matrix43Test, ToMatrix4x4AddsTheLastColumn)
{
    const Matrix43 m = someAffine();
    const Matrix44 wide = m.toMatrix4x4();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(wide.m[i][j], m.m[i][j]);
        EXPECT_EQ(wide.m[i][3], i == 3 ? 1.0f : 0.0f);
    }
    const Vector4 p = wide.transform({1, 2, 3});
    EXPECT_TRUE(near({p.x, p.y, p.z}, m.transformPoint({1, 2, 3})));
    EXPECT_EQ(p.w, 1.0f);
}
