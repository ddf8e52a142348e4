/*
 * Exercises text drawing on the headless device, where a font answers a draw with a height and
 * leaves a record in the device's state. The fixture sets the fallback font on the shared library
 * before it creates the device, so a test can create a font, draw with it and read the record
 * back. One test follows a draw into a render target and then a measuring call; the other follows
 * the refusals around a loss.
 */
#include "platform/graphics/TextFlags.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessGraphicsSystem.h"

#include "ShippedFonts.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

class HeadlessFontTest : public ::testing::Test {
protected:
    HeadlessFontTest()
    {
        test::useShippedFallback(FontLibrary::instance());
        PresentParameters pp;
        pp.backBufferWidth = 64;
        pp.backBufferHeight = 32;
        pp.backBufferFormat = PixelFormat::X8R8G8B8;
        std::shared_ptr<GraphicsDevice> made;
        EXPECT_EQ(system.createDevice(pp, VertexProcessing::Mixed, made), GraphicsResult::Ok);
        device = std::dynamic_pointer_cast<HeadlessGraphicsDevice>(made);
    }

    HeadlessGraphicsSystem system;
    std::shared_ptr<HeadlessGraphicsDevice> device;
};

TEST_F(HeadlessFontTest, RecordsEachDrawWithItsLineBoxesAndTarget)
{
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({"Liberation Sans", 16, true, true}, font), GraphicsResult::Ok);
    std::shared_ptr<DeviceTexture> target;
    ASSERT_EQ(device->createTexture(128, 64, 1, Usage::RenderTarget, PixelFormat::A8R8G8B8, Pool::Default, target),
              GraphicsResult::Ok);
    ASSERT_EQ(device->setRenderTarget(target), GraphicsResult::Ok);
    EXPECT_EQ(device->renderTarget(), target);

    Rect rect{10, 0, 110, 64};
    const uint32_t flags = TextFlags::Right | TextFlags::WordBreak;
    // Two lines of 16 pixels make 32, the height the call answers.
    EXPECT_EQ(font->drawText("two\nlines", rect, flags, 0x80112233), 32);
    EXPECT_EQ(rect, (Rect{10, 0, 110, 64}));
    ASSERT_EQ(device->state().texts.size(), 1u);
    // This refers into the texts vector and is used again after the measuring call, which must not
    // add a record: a growing vector could move its elements.
    const HeadlessTextDraw& d = device->state().texts[0];
    EXPECT_EQ(d.face, "Liberation Sans");
    EXPECT_EQ(d.pixelHeight, 16);
    EXPECT_TRUE(d.bold);
    EXPECT_EQ(d.text, "two\nlines");
    EXPECT_EQ(d.flags, flags);
    EXPECT_EQ(d.color, 0x80112233u);
    EXPECT_EQ(d.renderTarget, target);
    ASSERT_EQ(d.lineBoxes.size(), 2u);
    EXPECT_EQ(d.lineBoxes[0].right, 110);
    EXPECT_EQ(d.lineBoxes[1].right, 110);
    EXPECT_EQ(d.lineBoxes[1].top, 16);
    EXPECT_TRUE(device->state().hasCall("drawText 12 80112233"));

    // Measuring answers the box from the rectangle's corner and records nothing.
    Rect measured{5, 7, 2048, 2048};
    EXPECT_EQ(font->drawText("two\nlines", measured, flags | TextFlags::CalcRect, 0xFF000000), 32);
    EXPECT_EQ(measured.left, 5);
    EXPECT_EQ(measured.top, 7);
    EXPECT_EQ(measured.height(), 32);
    // The measured width is that of the widest line, here the second.
    EXPECT_EQ(measured.width(), d.lineBoxes[1].width());
    EXPECT_EQ(device->state().texts.size(), 1u);

    ASSERT_EQ(device->setRenderTarget(nullptr), GraphicsResult::Ok);
    EXPECT_EQ(device->renderTarget(), nullptr);
}

TEST_F(HeadlessFontTest, DrawsAreRefusedFromALossUntilTheFontIsReset)
{
    std::shared_ptr<DeviceFont> font;
    ASSERT_EQ(device->createFont({"Liberation Sans", 12, false, true}, font), GraphicsResult::Ok);
    Rect rect{0, 0, 50, 20};
    font->onLostDevice();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 0);
    font->onResetDevice();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 12);
    // The font is not told of this loss, yet its draws must stop as well.
    device->simulateLoss();
    EXPECT_EQ(font->drawText("x", rect, 0, 0xFFFFFFFF), 0);
    // Of the three draws only the middle one was accepted, so one record exists.
    EXPECT_EQ(device->state().texts.size(), 1u);

    // A font the library cannot give is not made.
    device->allowReset();
    // A pixel height of 0 is refused, and the font held from before must be cleared from the
    // output argument.
    EXPECT_EQ(device->createFont({"Liberation Sans", 0, false, true}, font), GraphicsResult::NotAvailable);
    EXPECT_FALSE(font);
    FontLibrary::instance().takeProblems();
}

} // namespace
} // namespace vx::platform
