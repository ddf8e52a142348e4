// A mission briefing's pages drawn on Mesa: the page on show fills the panel from its image's
// top-left corner, and paging shows the next image.
#include "ScreenDrawingTest.h"
#include "app/screens/Briefing.h"
#include "support/ImageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace briefingDrawingTest {

class BriefingDrawingTest : public test::ScreenDrawingTest {
protected:
    BriefingDrawingTest() : ScreenDrawingTest(800, 600) {}
    void TearDown() override
    {
        briefing.reset();
        ScreenDrawingTest::TearDown();
    }

    // A page image of one colour, the size of the page texture.
    void writePage(const std::string& name, uint32_t argb)
    {
        std::filesystem::create_directories(data.path() / "textures");
        const std::vector<uint32_t> pixels(256 * 256, argb);
        ASSERT_TRUE(test::writePng((data.path() / "textures" / name).string(), 256, 256, pixels));
    }

    std::shared_ptr<Briefing> briefing;
};

TEST_F(BriefingDrawingTest, ThePageOnShowFillsThePanelAndPagingShowsTheNext)
{
    const uint32_t firstColour = 0xff2060c0u;
    const uint32_t secondColour = 0xffc08020u;
    writePage("page1.png", firstColour);
    writePage("page2.png", secondColour);
    briefing = std::make_shared<Briefing>();
    briefing->position = {100, 100};
    briefing->size = {200, 150};
    briefing->pages = {"page1.png", "page2.png"};

    briefing->showPage();
    const Image first = drawOnScreen(briefing);
    savePicture(first, "page1");
    briefing->pageIndex = 1;
    briefing->showPage();
    const Image second = drawOnScreen(briefing);
    savePicture(second, "page2");

    // Inside the panel, clear of its edges, the page's colour; outside it, the black screen.
    const platform::Rect& r = briefing->absoluteRect;
    for (const auto& [x, y] : {std::pair{r.left + 5, r.top + 5}, std::pair{r.right - 6, r.bottom - 6},
                               std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2}}) {
        EXPECT_TRUE(colourNear(first.at(x, y), firstColour, 8)) << std::hex << first.at(x, y);
        EXPECT_TRUE(colourNear(second.at(x, y), secondColour, 8)) << std::hex << second.at(x, y);
    }
    EXPECT_EQ(first.at(r.right + 3, r.bottom + 3), 0xff000000u);
    EXPECT_EQ(second.at(r.left - 3, r.top - 3), 0xff000000u);
}

} // namespace briefingDrawingTest
} // namespace vx
