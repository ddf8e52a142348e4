/*
 * Applies a directional light to device slot 0 and reads back what the device recorded: the type,
 * white diffuse colour, unit direction and enabled flag.
 */
#include "GraphicsTestDevice.h"

#include "graphics/DirectionalLight.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(DirectionalLightTest, SetsAWhiteNormalisedLightZero)
{
    test::GraphicsTestDevice t;
    ASSERT_TRUE(t.start());
    struct Case {
        Vector3 direction;
        std::array<float, 3> expected;
    };
    // {3, 0, 4} has length 5 and so becomes {0.6, 0, 0.8}. The zero vector has no direction to
    // normalise and must reach the device as zeros, not as the result of a division by zero.
    for (const Case& c : {Case{{0, 0, 2}, {0, 0, 1}}, Case{{3, 0, 4}, {0.6f, 0, 0.8f}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
        DirectionalLight light(c.direction);
        light.apply(0);
        const auto& set = t.device().lights().at(0);
        EXPECT_EQ(set.type, platform::LightType::Directional);
        EXPECT_EQ(set.diffuse, (platform::Float4{1, 1, 1, 1}));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(set.direction[i], c.expected[i], 1e-6f);
        const bool zero = c.direction == Vector3{};
        EXPECT_NEAR(light.direction().length(), zero ? 0.0f : 1.0f, 1e-6f);
        EXPECT_TRUE(t.device().lightsEnabled().at(0));
    }
}

} // namespace
} // namespace vx
