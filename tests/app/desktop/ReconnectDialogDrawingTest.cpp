// The shipped reconnect notice drawn on Mesa, centred on a 640 x 480 render target standing for the
// whole screen, with a status line written as the connection manager writes it.
#include "app/screens/ReconnectDialog.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/TextControl.h"
#include "brask/ui/WindowColor.h"
#include "brask/ui/WindowManager.h"
#include "brask/ui/desktop/InkBox.h"
#include "brask/ui/desktop/UiDrawingTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
const platform::Rect screenRect{0, 0, screenWidth, screenHeight};

uint32_t argbOf(const Vector4& c)
{
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return 0xff000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

// Light text on the dark notice.
bool textInk(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 0x90 && ((argb >> 8) & 0xFF) > 0x90 && (argb & 0xFF) > 0x90;
}

// The text ink inside a window's rectangle.
test::InkBox inkWithin(const Image& picture, const platform::Rect& r)
{
    test::InkBox box;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width); ++x)
            if (textInk(picture.at(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

class ReconnectDialogDrawingTest : public test::UiDrawingTest {
protected:
    ReconnectDialogDrawingTest() : UiDrawingTest(screenWidth, screenHeight) {}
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
        dialog.reset();
        UiDrawingTest::TearDown();
    }

    // The notice on a screen-sized root, as the window manager shows it, drawn on black.
    Image draw()
    {
        root = std::make_shared<Window>();
        root->size = {screenWidth, screenHeight};
        root->addChild(false, dialog);
        auto target = beginTarget(screenWidth, screenHeight, 0xff000000);
        root->layout({screenWidth, screenHeight}, screenRect);
        root->update(0.016f, screenRect);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        root->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        return readTarget(target);
    }

    std::shared_ptr<Window> root;
    std::shared_ptr<ReconnectDialog> dialog;
};

TEST_F(ReconnectDialogDrawingTest, TheNoticeIsCentredWithItsAccentTitleAndStatusLine)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/reconnectDlg", dialog)) << trace();
    ASSERT_TRUE(dialog);
    const Image quiet = draw();
    dialog->setStatusText("Reconnecting in 4 seconds");
    const Image picture = draw();
    savePicture(picture);
    ASSERT_EQ(picture.width, screenWidth);

    // Centred on the screen, the black around it untouched.
    const platform::Rect& box = dialog->absoluteRect;
    EXPECT_EQ(box.left + box.right, screenWidth);
    EXPECT_EQ(box.top + box.bottom, screenHeight);
    EXPECT_EQ(picture.at(box.left - 3, (box.top + box.bottom) / 2), 0xff000000u);
    EXPECT_EQ(picture.at((box.left + box.right) / 2, box.bottom + 3), 0xff000000u);

    // Its ground in the lower corners, the accent bar along its top.
    const auto ground = std::dynamic_pointer_cast<WindowColor>(dialog->visual);
    ASSERT_TRUE(ground);
    EXPECT_TRUE(colourNear(picture.at(box.left + 4, box.bottom - 4), argbOf(ground->color), 12))
        << std::hex << picture.at(box.left + 4, box.bottom - 4);
    EXPECT_TRUE(colourNear(picture.at(box.right - 5, box.bottom - 4), argbOf(ground->color), 12));
    std::shared_ptr<Window> accent;
    ASSERT_TRUE(dialog->findChild("accent", accent));
    const auto accentLook = std::dynamic_pointer_cast<WindowColor>(accent->visual);
    ASSERT_TRUE(accentLook);
    EXPECT_TRUE(colourNear(picture.at((box.left + box.right) / 2, box.top + 1), argbOf(accentLook->color), 6))
        << std::hex << picture.at((box.left + box.right) / 2, box.top + 1);

    // The title is always inked; the status line only once the manager writes it.
    std::shared_ptr<TextControl> title;
    std::shared_ptr<TextControl> status;
    ASSERT_TRUE(dialog->findChild("title", title));
    ASSERT_TRUE(dialog->findChild("status", status));
    EXPECT_GT(inkWithin(picture, title->absoluteRect).count, 50);
    EXPECT_EQ(inkWithin(quiet, status->absoluteRect).count, 0);
    const test::InkBox statusInk = inkWithin(picture, status->absoluteRect);
    EXPECT_GT(statusInk.count, 50);
    // Centred within its line.
    const int statusMiddleX2 = status->absoluteRect.left + status->absoluteRect.right;
    EXPECT_NEAR(statusInk.centreX2(), statusMiddleX2, 12);
}

} // namespace
} // namespace vx
