#include "graphics/ScreenBounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace vx {
namespace {

constexpr float width = 200.0f;
constexpr float height = 100.0f;

// The eye at the origin looking down +z, a quarter turn of view from top to bottom.
Matrix44 camera()
{
    const Matrix44 view = Matrix44::lookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    return Matrix44::multiply(view, Matrix44::perspectiveFovLH(std::acos(0.0f), width / height, 1.0f, 100.0f));
}

// A box's pixels: where its corners land, two pixels more each way, rows from the top; none for a
// box the eye is inside of or in front of.
TEST(ScreenBoundsTest, ABoxSpansThePixelsOfItsCornersOrNoneWhenItReachesBehindTheEye)
{
    struct Case {
        const char* name;
        BoundingBox box;
        std::optional<platform::Rect> expected;
    };
    // At depth 10 the view is 20 high and 40 wide: 5 pixels a unit, x at 100 + 5x, y at 50 - 5y;
    // the corners land between pixels, where the rounding is plain.
    const Case cases[] = {
        {"middle", {{-1.1f, -1.1f, 10}, {1.1f, 1.1f, 10}}, platform::Rect{92, 42, 108, 58}},
        {"upperLeft", {{-20.1f, 6.1f, 10}, {-18.1f, 10.1f, 10}}, platform::Rect{-3, -3, 12, 22}},
        {"offTheRight", {{30.1f, 0.1f, 10}, {32.1f, 2.1f, 10}}, platform::Rect{248, 37, 263, 52}},
        {"farAndNear", {{0.1f, 0.1f, 10}, {2.1f, 2.1f, 20}}, platform::Rect{98, 37, 113, 52}},
        {"throughTheEye", {{-1, -1, -1}, {1, 1, 1}}, std::nullopt},
        {"behind", {{-1, -1, -10}, {1, 1, -5}}, std::nullopt},
        {"empty", BoundingBox{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<platform::Rect> reach = screenBounds(c.box, camera(), width, height);
        ASSERT_EQ(reach.has_value(), c.expected.has_value());
        if (reach) {
            EXPECT_EQ(*reach, *c.expected) << reach->left << " " << reach->top << " " << reach->right << " "
                                           << reach->bottom;
        }
    }
}

// A draw is left out of a region only when its box is known to miss it: without a region, for a
// box that reaches behind the eye, and for one that touches the region by a pixel, it is drawn.
TEST(ScreenBoundsTest, OnlyABoxKnownToMissTheRegionIsOutsideIt)
{
    const platform::Rect region{90, 40, 110, 60};
    struct Case {
        const char* name;
        std::optional<platform::Rect> region;
        BoundingBox box;
        bool outside;
    };
    const Case cases[] = {
        {"noRegion", std::nullopt, {{30, 0, 10}, {32, 2, 10}}, false},
        {"inside", region, {{-1.1f, -1.1f, 10}, {1.1f, 1.1f, 10}}, false},
        {"aroundIt", region, {{-10, -5, 10}, {10, 5, 10}}, false},
        {"farLeft", region, {{-20, -1, 10}, {-15, 1, 10}}, true},
        {"below", region, {{-1, -10, 10}, {1, -6, 10}}, true},
        // Its right edge at 87.5, 90 with the margin: the region's first column is not reached.
        {"aPixelShort", region, {{-4, -1, 10}, {-2.5f, 1, 10}}, true},
        {"touching", region, {{-4, -1, 10}, {-2.3f, 1, 10}}, false},
        {"behindTheEye", region, {{-20, -1, -1}, {-15, 1, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outsideRegion(c.region, c.box, camera(), width, height), c.outside);
    }
}

} // namespace
} // namespace vx
