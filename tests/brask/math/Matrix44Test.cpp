/*
 * Checks Matrix44 as a general matrix and as a source of projections and views. Products are
 * compared with those of Matrix43 to show that both apply the left factor first. Projections are
 * judged after the division by w, where the view volume spans -1 to 1 in x and y and 0 to 1 in
 * depth.
 */
#include "brask/math/Matrix43.h"
#include "brask/math/Matrix44.h"
#include "support/MathNear.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vx;
using vx::test::near;
using vx::test::nearMatrix;

namespace {

using vx::test::pi;

// The point in normalised device coordinates.
Vector3 project(const Matrix44& m, const Vector3& p)
{
    const Vector4 h = m.transform(p);
    return Vector3(h.x, h.y, h.z) / h.w;
}

Matrix44 sample()
{
    Matrix44 m;
    const float values[4][4] = {{2, 1, 0, 3}, {-1, 4, 2, 0}, {0.5f, 0, 3, 1}, {1, 2, -1, 5}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m.m[i][j] = values[i][j];
    return m;
}

} // namespace

TEST(Matrix44Test, MultiplyTransposeAndInvert)
{
    const Matrix44 m = sample();
    const Matrix44 t = Matrix44::transpose(m);
    EXPECT_EQ(t.m[0][3], m.m[3][0]);
    EXPECT_EQ(t.m[2][1], m.m[1][2]);
    EXPECT_EQ(Matrix44::transpose(t), m);

    const auto inverse = Matrix44::invert(m);
    // ASSERT ends the test here if there is no inverse, before the optional is dereferenced below.
    ASSERT_TRUE(inverse.has_value());
    EXPECT_TRUE(nearMatrix(m * *inverse, Matrix44()));
    EXPECT_TRUE(nearMatrix(*inverse * m, Matrix44()));
    EXPECT_NEAR(m.determinant() * inverse->determinant(), 1.0f, 1e-4f);

    // The product applies the left matrix first, as with Matrix43.
    Matrix43 a, b;
    a.setRotationFromAngles({0.3f, 0.2f, 0.1f});
    a.setTranslation({1, 2, 3});
    b.setRotationY(1.0f);
    b.setTranslation({-4, 0, 2});
    EXPECT_TRUE(nearMatrix(a.toMatrix4x4() * b.toMatrix4x4(), (a * b).toMatrix4x4()));
}

TEST(Matrix44Test, SingularMatrixHasNoInverse)
{
    Matrix44 m = sample();
    // Row 2 becomes exactly twice row 0, which makes the determinant 0.
    for (int j = 0; j < 4; ++j)
        m.m[2][j] = m.m[0][j] * 2.0f;
    EXPECT_FALSE(Matrix44::invert(m).has_value());
}

TEST(Matrix44Test, PerspectiveMapsTheViewVolumeToDepthZeroToOne)
{
    const Matrix44 p = Matrix44::perspectiveFovLH(pi / 4, 4.0f / 3.0f, 2.0f, 1000.0f);
    EXPECT_TRUE(near(project(p, {0, 0, 2}), {0, 0, 0}));
    EXPECT_TRUE(near(project(p, {0, 0, 1000}), {0, 0, 1}));
    // The top edge of the view at distance d is d·tan(fov/2) high; the right edge aspect times wider.
    const float d = 10.0f;
    const float top = d * std::tan(pi / 8);
    // Depth after a perspective projection is not linear in distance, so the expected z is taken
    // from the point straight ahead at the same distance.
    EXPECT_TRUE(near(project(p, {top * 4.0f / 3.0f, top, d}), {1, 1, project(p, {0, 0, d}).z}));
    // w is the distance itself, so the division in project makes far things smaller; in the
    // orthographic test below w stays 1.
    EXPECT_EQ(p.transform({0, 0, d}).w, d);
}

TEST(Matrix44Test, OrthographicMapsWidthAndHeightToTheUnitSquare)
{
    const Matrix44 o = Matrix44::orthoLH(266.7f, 200.0f, 10.0f, 1000.0f);
    // Half the width lands at x = 1 and half the height down at y = -1, while the near distance 10
    // gives depth 0.
    EXPECT_TRUE(near(project(o, {266.7f / 2, -100, 10}), {1, -1, 0}));
    EXPECT_TRUE(near(project(o, {0, 0, 1000}), {0, 0, 1}));
    EXPECT_EQ(o.transform({5, 5, 500}).w, 1.0f);
}

TEST(Matrix44Test, LookAtPutsTheTargetStraightAhead)
{
    const Vector3 eye(3, 4, -5), at(0, 1, 2);
    const Matrix44 view = Matrix44::lookAtLH(eye, at, {0, 1, 0});
    const Vector4 e = view.transform(eye);
    const Vector4 t = view.transform(at);
    EXPECT_TRUE(near({e.x, e.y, e.z}, {0, 0, 0}));
    EXPECT_TRUE(near({t.x, t.y, t.z}, {0, 0, (at - eye).length()}));

    // Looking along +Z from behind the origin, world +X stays to the right and +Y up.
    const Matrix44 ahead = Matrix44::lookAtLH({0, 0, -5}, {0, 0, 0}, {0, 1, 0});
    // The eye is at z = -5, so a point at z = 0 lies 5 ahead.
    const Vector4 right = ahead.transform({1, 2, 0});
    EXPECT_TRUE(near({right.x, right.y, right.z}, {1, 2, 5}));
}
