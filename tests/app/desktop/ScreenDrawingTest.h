#pragma once

// The application's windows drawn on Mesa with the shipped definitions, on a render target
// standing for the whole screen.

#include "brask/math/Vector4.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "ui/desktop/InkBox.h"
#include "ui/desktop/UiDrawingTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx::test {

// A window colour as the opaque pixel it gives on black at full alpha.
inline uint32_t argbOf(const Vector4& c)
{
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return 0xff000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// A window's colour as the 0xRRGGBB it gives at full alpha; 0xFFFFFFFF for a look that is not
// a plain colour.
inline uint32_t rgbOf(const std::shared_ptr<WindowVisual>& visual)
{
    const auto colour = std::dynamic_pointer_cast<WindowColor>(visual);
    return colour ? argbOf(colour->color) & 0xFFFFFFu : 0xFFFFFFFFu;
}

// A click-through white window over the rectangle: laid under a window, it shows whether that
// window lets what lies behind it through.
inline std::shared_ptr<Window> whiteWindow(const platform::Rect& r)
{
    auto white = std::make_shared<Window>();
    white->name = "white";
    white->clickThrough = true;
    auto look = std::make_shared<WindowColor>();
    look->setColor({1.0f, 1.0f, 1.0f, 1.0f});
    white->setVisual(look);
    white->position = {r.left, r.top};
    white->size = {r.right - r.left, r.bottom - r.top};
    return white;
}

// Light text on a dark window.
inline bool textInk(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 0x90 && ((argb >> 8) & 0xFF) > 0x90 && (argb & 0xFF) > 0x90;
}

// The text ink inside a window's rectangle: the pixels the test picks, light text by default.
template <typename Pick = bool (*)(uint32_t)>
InkBox inkWithin(const Image& picture, const platform::Rect& r, Pick pick = &textInk)
{
    InkBox box;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width); ++x)
            if (pick(picture.at(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

class ScreenDrawingTest : public UiDrawingTest {
protected:
    ScreenDrawingTest(int width, int height) : UiDrawingTest(width, height), screenRect{0, 0, width, height} {}
    void SetUp() override
    {
        UiDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("definitions");
        // The screens' visuals draw with the game's own window manager's quad.
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        root.reset();
        UiDrawingTest::TearDown();
    }

    // The window on a screen-sized root, as the window manager shows it, drawn on black.
    Image drawOnScreen(const std::shared_ptr<Window>& shown)
    {
        root = std::make_shared<Window>();
        root->size = {screenRect.right, screenRect.bottom};
        root->addChild(false, shown);
        auto target = beginTarget(screenRect.right, screenRect.bottom, 0xff000000);
        root->layout({screenRect.right, screenRect.bottom}, screenRect);
        root->update(0.016f, screenRect);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        root->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        return readTarget(target);
    }

    const platform::Rect screenRect;
    std::shared_ptr<Window> root;
};

} // namespace vx::test
