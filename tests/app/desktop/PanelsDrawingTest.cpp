// The in-game panels that no shipped screen names (from their test definitions) over turn 2 of an
// offline game on "outpost", drawn by the running client on Mesa (SDL's offscreen driver): the top
// bar's time below 30 seconds in red, and the unit menu with the gold between two costs, the
// dearer item under its disabled overlay and the cheaper one in its normal look with its icon. The picture is
// written to the test-output folder.
#include "../screens/OfflineOutpost.h"
#include "app/screens/TopBar.h"
#include "app/screens/UnitPanel.h"
#include "support/DrawingTest.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace panelsDrawingTest {

using test::OfflineOutpost;

Vector4 colourOf(const std::shared_ptr<WindowVisual>& visual)
{
    const auto colour = std::dynamic_pointer_cast<WindowColor>(visual);
    return colour ? colour->color : Vector4{1.0f, 0.0f, 1.0f, 1.0f};
}

// The 0xRRGGBB of the overlay drawn over the opaque colour.
uint32_t blended(const Vector4& under, const Vector4& over)
{
    const auto channel = [&](float u, float o) {
        return static_cast<uint32_t>((o * over.w + u * (1.0f - over.w)) * 255.0f + 0.5f);
    };
    return channel(under.x, over.x) << 16 | channel(under.y, over.y) << 8 | channel(under.z, over.z);
}
uint32_t opaque(const Vector4& colour) { return blended(colour, {0.0f, 0.0f, 0.0f, 0.0f}); }

class PanelsDrawingTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(game.start()) << game.bench.failure() << "\n" << game.bench.trace();
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        game.stop();
        DrawingTest::TearDown();
    }

    OfflineOutpost game;
};

TEST_F(PanelsDrawingTest, TheTopBarsTimeTurnsRedAndTheUnitMenuShowsWhatTheGoldPaysFor)
{
    ASSERT_NO_FATAL_FAILURE(game.submitTheDeck());
    const auto bar = game.openPanel<TopBar>("topBar");
    const auto panel = game.openPanel<UnitPanel>("unitPanel");
    ASSERT_TRUE(bar && bar->time && panel && panel->menu);
    bar->setTimeLeft(29.5f);
    panel->setUnit(game.me().hqId);
    // Between the recon (100) and the light tank (150).
    game.me().gold = 120;
    ASSERT_TRUE(game.bench.click("unitPanel/buy"));
    game.bench.step(3);
    ASSERT_EQ(bar->time->text, "00:00:29");
    game.bench.screenshot("Panels_turnTwo");
    const Image& picture = game.bench.picture();

    // Red ink in the time.
    int red = 0;
    const platform::Rect& t = bar->time->absoluteRect;
    for (int y = t.top + 2; y < t.bottom - 2; ++y) {
        for (int x = t.left + 2; x < t.right - 2; ++x) {
            const uint32_t p = picture.at(x, y);
            red += (p >> 16 & 0xff) > 160 && (p >> 8 & 0xff) < 90 && (p & 0xff) < 90;
        }
    }
    EXPECT_GE(red, 20) << "the time is not written in red";

    // Each item's colour clear of its texts and icon: right of the icon, between the description
    // and the cost.
    std::shared_ptr<UnitMenuItem> cheaper;
    std::shared_ptr<UnitMenuItem> dearer;
    for (const auto& item : panel->menu->items) {
        if (item->name == "recon")
            cheaper = item;
        if (item->name == "lighttank")
            dearer = item;
    }
    ASSERT_TRUE(cheaper && dearer);
    EXPECT_TRUE(cheaper->enabled);
    EXPECT_FALSE(dearer->enabled);
    const auto sample = [&](const UnitMenuItem& item, uint32_t rgb) {
        const platform::Rect& r = item.absoluteRect;
        game.bench.expectColour(r.left + 64, r.top + 42, rgb, 12);
    };
    const Vector4 face = colourOf(cheaper->visual);
    sample(*cheaper, opaque(face));
    sample(*dearer, blended(face, colourOf(dearer->disabledVisual)));
    game.bench.expectInk(*cheaper->cost);
    ASSERT_TRUE(cheaper->icon);
    game.bench.expectInk(*cheaper->icon);
    // The disabled item's description is dimmed and drawn in the plain face: fainter ink.
    game.bench.expectInk(*dearer->desc, 10);
}

} // namespace panelsDrawingTest
} // namespace vx
