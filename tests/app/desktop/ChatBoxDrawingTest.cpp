// The shipped in-game chat box drawn on Mesa over an 800 x 600 screen: its dark strip centred low
// on the screen and the line being typed inked inside its edit box.
#include "ScreenDrawingTest.h"
#include "app/screens/ChatBox.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

class ChatBoxDrawingTest : public test::ScreenDrawingTest {
protected:
    ChatBoxDrawingTest() : ScreenDrawingTest(800, 600) {}
    void TearDown() override
    {
        box.reset();
        ScreenDrawingTest::TearDown();
    }

    std::shared_ptr<ChatBox> box;
};

TEST_F(ChatBoxDrawingTest, TheStripSitsCentredLowWithTheTypedLineInItsEditBox)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(ChatBox::definitionName, box)) << trace();
    ASSERT_TRUE(box && box->editBox && box->background);
    const Image empty = drawOnScreen(box);
    box->editBox->setText("/tell Bo hold the bridge");
    const Image typed = drawOnScreen(box);
    savePicture(empty, "empty");
    savePicture(typed, "typed");

    // Centred across the screen, in the lower part, the black around it untouched.
    const platform::Rect& r = box->absoluteRect;
    EXPECT_EQ(r.left + r.right, 800);
    EXPECT_GT(r.top, 300);
    EXPECT_LT(r.bottom, 600);
    EXPECT_EQ(typed.at(r.left - 3, (r.top + r.bottom) / 2), 0xff000000u);
    EXPECT_EQ(typed.at((r.left + r.right) / 2, r.bottom + 3), 0xff000000u);
    EXPECT_EQ(typed.at((r.left + r.right) / 2, r.top - 3), 0xff000000u);

    // The strip's colour, nine tenths opaque over black, in its corners.
    const auto look = std::dynamic_pointer_cast<WindowColor>(box->background->visual);
    ASSERT_TRUE(look);
    Vector4 onBlack = look->color;
    onBlack.x *= onBlack.w;
    onBlack.y *= onBlack.w;
    onBlack.z *= onBlack.w;
    for (const auto& [x, y] : {std::pair{r.left + 3, r.top + 3}, std::pair{r.right - 4, r.bottom - 4}})
        EXPECT_TRUE(colourNear(typed.at(x, y), test::argbOf(onBlack), 8)) << std::hex << typed.at(x, y);

    // No ink before typing; the typed line inked from the edit box's left edge.
    const platform::Rect& field = box->editBox->absoluteRect;
    EXPECT_EQ(test::inkWithin(empty, field).count, 0);
    const test::InkBox ink = test::inkWithin(typed, field);
    EXPECT_GT(ink.count, 80);
    EXPECT_LT(ink.left - field.left, 12);
    EXPECT_GT(ink.right - ink.left, 100);
}

} // namespace
} // namespace vx
