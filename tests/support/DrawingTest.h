#pragma once

// The base of tests that check what is drawn by its pixels, on the desktop backend: SDL's
// offscreen video driver (Mesa llvmpipe, no display needed), a hidden window, the engine's Device
// on it, a render target read back as 0xAARRGGBB, and a PNG of each picture in the build's
// test-output folder for a person to look at.
//
//   class WidgetPixelTest : public vx::test::DrawingTest {};
//
//   TEST_F(WidgetPixelTest, DrawsItsBorder)
//   {
//       auto target = beginTarget(64, 64, 0xff000000);   // made current, cleared
//       ... draw through device() or the engine (Device::instance()) ...
//       vx::Image picture = readTarget(target);          // rows from the top
//       savePicture(picture);                            // test-output/WidgetPixelTest_DrawsItsBorder.png
//       EXPECT_EQ(picture.at(0, 0), 0xffffffffu);
//       EXPECT_TRUE(colourNear(picture.at(8, 8), 0xff808080, 8));
//   }
//
// Trace lines and message boxes are recorded (trace(), messageBoxes()) instead of reaching the
// terminal or a real box. The texture library's textures are dropped and the Device released
// after each test, and the headless backend put back. SDL_VIDEODRIVER, when set, picks another
// driver (x11 under xvfb-run).

#include "graphics/Image.h"
#include "platform/graphics/GraphicsDevice.h"
#include "platform/headless/HeadlessMessageBox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace vx::test {

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine Device's drawing device.
    platform::GraphicsDevice& device();
    // A width x height A8R8G8B8 render target, made the device's target and cleared to colour.
    std::shared_ptr<platform::DeviceTexture> beginTarget(int width, int height, uint32_t colour);
    // The target's pixels; an empty image when they cannot be read.
    Image readTarget(const std::shared_ptr<platform::DeviceTexture>& target);
    // Writes test-output/<suite>_<test>[_suffix].png.
    void savePicture(const Image& picture, const std::string& suffix = "");

    std::string trace();
    const std::vector<platform::HeadlessMessageBox::Shown>& messageBoxes();

    // Every channel within tolerance.
    static bool colourNear(uint32_t actual, uint32_t expected, int tolerance);
};

} // namespace vx::test
