/*
 * Checks Matrix32 on points moved by hand-worked numbers, by products in both orders and by an
 * inverse that must undo its matrix.
 */
#include "brask/math/Matrix32.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::near;

TEST(Matrix32Test, TransformMultiplyAndInvert)
{
    const Matrix32 m(1, 2, 3, 4, 5, 6);
    // (x·a + y·c + tx, x·b + y·d + ty)
    EXPECT_EQ(m.transformPoint({1, 1}), Vector2(9, 12));
    EXPECT_EQ(Matrix32().transformPoint({7, 8}), Vector2(7, 8));

    const Matrix32 scale(2, 0, 0, 2, 0, 0);
    const Matrix32 move(1, 0, 0, 1, 10, 0);
    // The left factor applies first.
    EXPECT_EQ((scale * move).transformPoint({1, 1}), Vector2(12, 2));
    // Doubled first, (1, 1) becomes (2, 2) and moves to (12, 2); moved first, it is (11, 1) and
    // doubles to (22, 2).
    EXPECT_EQ((move * scale).transformPoint({1, 1}), Vector2(22, 2));
    const Vector2 p(-3, 0.5f);
    EXPECT_TRUE(near((m * move).transformPoint(p), move.transformPoint(m.transformPoint(p))));

    const Matrix32 inverse = Matrix32::invert(m);
    EXPECT_TRUE(near(inverse.transformPoint(m.transformPoint(p)), p));
    EXPECT_TRUE(near((inverse * m).transformPoint(p), p));
}
