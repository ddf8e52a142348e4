/*
 * Checks the arithmetic, products, lengths and in-place transform of the float and integer vector
 * types against values worked out by hand. Results that floats hold exactly are compared with
 * EXPECT_EQ, and rounded ones with a tolerance.
 */
#include "brask/math/Matrix43.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector2i.h"
#include "brask/math/Vector3.h"
#include "brask/math/Vector3i.h"
#include "brask/math/Vector4.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

using namespace vx;
using vx::test::near;

TEST(VectorTest, ArithmeticOperators)
{
    const Vector3 a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(b / 2.0f, Vector3(2, -2.5f, 3));
    EXPECT_FLOAT_EQ(dot(a, b), 4 - 10 + 18);
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 3.0f;
    // Adding b and taking a away again leaves b, so the three compound assignments together must
    // give 3b.
    EXPECT_EQ(c, b * 3.0f);

    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4) * 2.0f, Vector2(7, 10));
    EXPECT_FLOAT_EQ(dot(Vector2(1, 2), Vector2(3, 4)), 11);
    EXPECT_EQ(Vector2i(1, 2) + Vector2i(3, 4) * 2, Vector2i(7, 10));
    EXPECT_EQ(Vector3i(1, 2, 3) - Vector3i(3, 2, 1), Vector3i(-2, 0, 2));
    EXPECT_EQ(Vector4(1, 2, 3, 4) + Vector4(1, 1, 1, 1) * 2.0f, Vector4(3, 4, 5, 6));
    EXPECT_FLOAT_EQ(dot(Vector4(1, 2, 3, 4), Vector4(1, 1, 1, 1)), 10);
}

TEST(VectorTest, CrossProductIsLeftHanded)
{
    // In a left-handed frame x × y = z, z × x = y.
    EXPECT_EQ(cross(Vector3(1, 0, 0), Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(cross(Vector3(0, 0, 1), Vector3(1, 0, 0)), Vector3(0, 1, 0));
    // The product is (6.5, -10, 4.5). Its dot product with a is 6.5 - 20 + 13.5 = 0 and with b is
    // -13 - 5 + 18 = 0, so it is perpendicular to both.
    const Vector3 a(1, 2, 3), b(-2, 0.5f, 4);
    EXPECT_FLOAT_EQ(dot(cross(a, b), a), 0);
    EXPECT_FLOAT_EQ(dot(cross(a, b), b), 0);
}

TEST(VectorTest, LengthAndNormalize)
{
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).length(), 7);
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).lengthSquared(), 49);
    EXPECT_FLOAT_EQ(Vector2(3, 4).length(), 5);

    Vector3 v(0, 3, 4);
    v.normalize();
    EXPECT_TRUE(near(v, {0, 0.6f, 0.8f}));

    // A zero vector has no direction and must stay zero; dividing by its length would give NaN.
    Vector3 zero;
    zero.normalize();
    EXPECT_EQ(zero, Vector3(0, 0, 0));
    Vector2 zero2;
    zero2.normalize();
    EXPECT_EQ(zero2, Vector2(0, 0));
    EXPECT_TRUE(near(Vector2(0, -2).normalized(), {0, -1}));
}

TEST(VectorTest, TransformMovesThePointInPlace)
{
    Matrix43 m;
    m.setRotationY(0.5f);
    m.setTranslation({1, 2, 3});
    Vector3 p(4, 5, 6);
    // Taken before the in-place call, which overwrites p. Each new component has to come from the
    // old x, y and z, or the two results differ.
    const Vector3 expected = m.transformPoint(p);
    p.transform(m);
    EXPECT_EQ(p, expected);
}
