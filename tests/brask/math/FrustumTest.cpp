#include "brask/math/Frustum.h"
#include "brask/math/Matrix44.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace vx;

namespace {

// A camera at the origin looking along +Z with a right-angled field of view, near 1, far 100:
// the side planes are x = ±z and y = ±z.
Frustum sampleFrustum()
{
    return Frustum::fromViewProjection(Matrix44::perspectiveFovLH(std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 100.0f));
}

float side(const Vector4& plane, const Vector3& p)
{
    return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w;
}

} // namespace

TEST(FrustumTest, PlanesFaceInwardInTheirOrder)
{
    const Frustum f = sampleFrustum();
    struct Case {
        Frustum::Plane plane;
        Vector3 outside;
    };
    const Case cases[] = {
        {Frustum::Left, {-11, 0, 10}},
        {Frustum::Right, {11, 0, 10}},
        {Frustum::Bottom, {0, -11, 10}},
        {Frustum::Top, {0, 11, 10}},
        {Frustum::Near, {0, 0, 0.5f}},
        {Frustum::Far, {0, 0, 101}},
    };
    const Vector3 inside(0, 0, 50);
    for (const Case& c : cases) {
        EXPECT_GT(side(f.planes[c.plane], inside), 0) << c.plane;
        EXPECT_LT(side(f.planes[c.plane], c.outside), 0) << c.plane;
    }
    EXPECT_NEAR(side(f.planes[Frustum::Left], {-10, 0, 10}), 0, 1e-4f);
    EXPECT_NEAR(side(f.planes[Frustum::Near], {3, 3, 1}), 0, 1e-4f);
    EXPECT_NEAR(side(f.planes[Frustum::Far], {3, 3, 100}), 0, 1e-3f);
}

TEST(FrustumTest, SphereInFrustum)
{
    const Frustum f = sampleFrustum();
    EXPECT_TRUE(sphereInFrustum({0, 0, 50}, 1, f));
    EXPECT_TRUE(sphereInFrustum({0, 0, 100.5f}, 1, f)) << "straddles the far plane";
    EXPECT_FALSE(sphereInFrustum({0, 0, 200}, 0.5f, f)) << "beyond the far plane";
    EXPECT_FALSE(sphereInFrustum({-30, 0, 10}, 5, f)) << "left of the view";
    EXPECT_FALSE(sphereInFrustum({0, 0, -5}, 1, f)) << "behind the camera";
    // Straddling the left plane answers at once, though the sphere lies wholly beyond the far plane.
    EXPECT_TRUE(sphereInFrustum({-200, 0, 200}, 0.5f, f));
}
