// The shipped chat panel drawn on Mesa: a white, a green and a magenta message above a yellow
// notice in the log, each inked in its own 16-pixel row in its colour, and three members in the
// list, each name inked in its row.
#include "ScreenDrawingTest.h"
#include "app/screens/ChatControl.h"
#include "brask/io/PersistableFactory.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace chatControlDrawingTest {

class ChatControlDrawingTest : public test::ScreenDrawingTest {
protected:
    ChatControlDrawingTest() : ScreenDrawingTest(800, 600) {}
    void TearDown() override
    {
        panel.reset();
        PlayerNames::instance()->clear();
        ScreenDrawingTest::TearDown();
    }

    // Pixels within `tolerance` of the colour in each channel, inside the rectangle.
    static int pixelsNear(const Image& picture, const platform::Rect& r, uint32_t rgb, int tolerance)
    {
        int count = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width); ++x)
                if (colourNear(picture.at(x, y), 0xff000000u | rgb, tolerance))
                    ++count;
        return count;
    }

    std::shared_ptr<ChatControl> panel;
};

TEST_F(ChatControlDrawingTest, EachLineIsInkedInItsRowInItsColourAndEachMemberInItsRow)
{
    ASSERT_TRUE(PersistableFactory::instance()->restore(ChatControl::definitionName, panel)) << trace();
    ASSERT_TRUE(panel && panel->chatLog && panel->players);
    panel->position = {40, 60};
    panel->resetTransform();
    panel->setMembers({{9, "Cyrus"}, {3, "Bodo"}, {12, "Delia"}});
    panel->onChatMessage(3, ChatTarget::All, "Hold the bridge");
    panel->onChatMessage(9, ChatTarget::Team, "Flanking left");
    panel->onChatMessage(12, ChatTarget::Player, "Meet at the ford");
    const Image picture = drawOnScreen(panel);
    savePicture(picture);
    ASSERT_EQ(picture.width, 800);

    // Newest at the bottom: magenta, green, white, then the yellow list of members. Each line's
    // ink of its colour lies in its own row and in no other row of the log.
    const platform::Rect& log = panel->chatLog->absoluteRect;
    const uint32_t colours[] = {0xff00ff, 0x00ff00, 0xffffff, 0xffff00};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const platform::Rect inRow{log.left, log.bottom - 16 * (row + 1), log.right, log.bottom - 16 * row};
        EXPECT_GT(pixelsNear(picture, inRow, colours[row], 10), 15);
        const platform::Rect above{log.left, log.top, log.right, inRow.top};
        const platform::Rect below{log.left, inRow.bottom, log.right, log.bottom};
        EXPECT_EQ(pixelsNear(picture, above, colours[row], 10) + pixelsNear(picture, below, colours[row], 10), 0);
    }
    // The rows above are the log's own backdrop.
    const platform::Rect empty{log.left + 3, log.top + 3, log.right - 3, log.bottom - 16 * 4 - 3};
    EXPECT_EQ(test::inkWithin(picture, empty).count, 0);

    // The members by id, each name inked in its row; the fourth row is empty.
    const auto& cells = panel->players->getRowCells();
    ASSERT_GE(cells.size(), 4u);
    for (size_t row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        ASSERT_FALSE(cells[row].empty());
        const platform::Rect& r = cells[row][0]->absoluteRect;
        const int ink = test::inkWithin(picture, r).count;
        if (row < 3)
            EXPECT_GT(ink, 15) << cells[row][0]->text;
        else
            EXPECT_EQ(ink, 0);
    }
    EXPECT_EQ(cells[0][0]->text, "Bodo");
    EXPECT_EQ(cells[1][0]->text, "Cyrus");
    EXPECT_EQ(cells[2][0]->text, "Delia");
}

} // namespace chatControlDrawingTest
} // namespace vx
