// The shipped reconnect notice drawn on Mesa, low on a 640 x 480 render target standing for the
// whole screen (clear of the questions in its middle), with a status line written as the
// connection manager writes it.
#include "ScreenDrawingTest.h"
#include "app/screens/ReconnectDialog.h"
#include "brask/io/PersistableFactory.h"
#include "ui/TextControl.h"
#include "ui/TextButton.h"
#include "ui/TextControlDr.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace reconnectDialogDrawingTest {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

using test::argbOf;
using test::inkWithin;

class ReconnectDialogDrawingTest : public test::ScreenDrawingTest {
protected:
    ReconnectDialogDrawingTest() : ScreenDrawingTest(screenWidth, screenHeight) {}
    void TearDown() override
    {
        dialog.reset();
        ScreenDrawingTest::TearDown();
    }

    Image draw() { return drawOnScreen(dialog); }

    std::shared_ptr<ReconnectDialog> dialog;
};

TEST_F(ReconnectDialogDrawingTest, TheNoticeStandsLowWithItsAccentTitleAndStatusLine)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/reconnectDlg", dialog)) << trace();
    ASSERT_TRUE(dialog);
    const Image quiet = draw();
    dialog->setStatusText("Reconnecting in 4 seconds");
    const Image picture = draw();
    savePicture(picture);
    ASSERT_EQ(picture.width, screenWidth);

    // Centred across the screen and low on it, the black around it untouched.
    const platform::Rect& box = dialog->absoluteRect;
    EXPECT_EQ(box.left + box.right, screenWidth);
    EXPECT_EQ(box.bottom, screenHeight - 40);
    EXPECT_GT(box.top, screenHeight / 2);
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
    ASSERT_TRUE(dialog->findChild("title", title));
    ASSERT_TRUE(title);
    const std::shared_ptr<TextControlDr> status = dialog->status;
    ASSERT_TRUE(status) << "the status line is found at restore";
    EXPECT_GT(inkWithin(picture, title->absoluteRect).count, 50);
    EXPECT_EQ(inkWithin(quiet, status->absoluteRect).count, 0);
    const test::InkBox statusInk = inkWithin(picture, status->absoluteRect);
    EXPECT_GT(statusInk.count, 50);
    // Centred within its line.
    const int statusMiddleX2 = status->absoluteRect.left + status->absoluteRect.right;
    EXPECT_NEAR(statusInk.centreX2(), statusMiddleX2, 12);

    // The way out: the button in its enabled look below the status line, its caption inked.
    std::shared_ptr<TextButton> quit;
    ASSERT_TRUE(dialog->findChild("quit", quit));
    ASSERT_TRUE(quit);
    const platform::Rect& button = quit->absoluteRect;
    EXPECT_GT(button.top, status->absoluteRect.bottom);
    EXPECT_LT(button.bottom, box.bottom);
    const auto look = std::dynamic_pointer_cast<WindowColor>(quit->enabledVisual);
    ASSERT_TRUE(look);
    EXPECT_TRUE(colourNear(picture.at(button.left + 4, button.top + 4), argbOf(look->color), 12))
        << std::hex << picture.at(button.left + 4, button.top + 4);
    EXPECT_GT(inkWithin(picture, button).count, 20);
}

} // namespace reconnectDialogDrawingTest
} // namespace vx
