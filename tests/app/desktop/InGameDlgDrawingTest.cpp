// A paged mission dialog drawn on Mesa: the frame, the first page in the image area with the
// buttons over it, and the second page after "next". The dialog is the test's own definition, its
// pages plain colours, so that each page is told by its pixels. Then the shipped title dialog of
// the "outpost" map, its first page a picture of our own.
#include "ScreenDrawingTest.h"
#include "app/screens/InGameDlg.h"
#include "brask/io/PersistableFactory.h"
#include "ui/WindowColor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace vx {
namespace inGameDlgDrawingTest {

constexpr int screenWidth = 640;
constexpr int screenHeight = 480;

using test::argbOf;

class InGameDlgDrawingTest : public test::ScreenDrawingTest {
protected:
    InGameDlgDrawingTest() : ScreenDrawingTest(screenWidth, screenHeight) {}
    void TearDown() override
    {
        dialog.reset();
        ScreenDrawingTest::TearDown();
    }

    std::shared_ptr<InGameDlg> dialog;
};

TEST_F(InGameDlgDrawingTest, TheFirstPageFillsTheImageUnderTheButtonsAndNextShowsTheSecond)
{
    data.write("definitions/ui/missiondialogs/drawnBriefing.bp2", R"(A0
object InGameDlg
{
	name = "drawnBriefing";
	size = vec2i(400, 300);
	justification = "center";
	vjustification = "center";
	pages = array
	{
		object WindowColor { color = vec4(0.800, 0.600, 0.100, 1.0); }
		object WindowColor { color = vec4(0.100, 0.500, 0.800, 1.0); }
	}
	frame = object Window { name = "frame"; size = vec2i(400, 300); visual = object WindowColor { color = vec4(0.150, 0.150, 0.200, 1.0); } }
	image = object Window { name = "image"; position = vec2i(20, 20); size = vec2i(360, 220); }
	children = array
	{
		object ButtonControl { name = "previous"; position = vec2i(20, 256); size = vec2i(60, 28); enabled = object WindowColor { color = vec4(0.300, 0.700, 0.300, 1.0); } disabled = object WindowColor { color = vec4(0.400, 0.400, 0.400, 1.0); } }
		object ButtonControl { name = "next"; position = vec2i(90, 256); size = vec2i(60, 28); enabled = object WindowColor { color = vec4(0.300, 0.700, 0.300, 1.0); } disabled = object WindowColor { color = vec4(0.400, 0.400, 0.400, 1.0); } }
		object ButtonControl { name = "close"; position = vec2i(320, 256); size = vec2i(60, 28); enabled = object WindowColor { color = vec4(0.700, 0.300, 0.300, 1.0); } }
	}
}
)");
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/missiondialogs/drawnBriefing", dialog)) << trace();
    ASSERT_TRUE(dialog && dialog->image && dialog->frame);
    drawOnScreen(dialog);
    const Image first = drawOnScreen(dialog);
    savePicture(first, "page1");

    const auto colourOf = [](const std::shared_ptr<WindowVisual>& visual) {
        return argbOf(std::dynamic_pointer_cast<WindowColor>(visual)->color);
    };
    const platform::Rect& image = dialog->image->absoluteRect;
    const platform::Rect& box = dialog->absoluteRect;
    const int midX = (image.left + image.right) / 2;
    const int midY = (image.top + image.bottom) / 2;
    EXPECT_TRUE(colourNear(first.at(midX, midY), colourOf(dialog->pages[0]), 12)) << std::hex << first.at(midX, midY);
    EXPECT_TRUE(colourNear(first.at(image.left + 4, image.top + 4), colourOf(dialog->pages[0]), 12));
    // The frame around the image, the buttons over the frame.
    EXPECT_TRUE(colourNear(first.at(box.left + 6, box.top + 6), colourOf(dialog->frame->visual), 12))
        << std::hex << first.at(box.left + 6, box.top + 6);
    std::shared_ptr<Window> previous;
    std::shared_ptr<Window> next;
    ASSERT_TRUE(dialog->findDescendant("previous", previous) && dialog->findDescendant("next", next));
    const auto middle = [](const platform::Rect& r) { return std::pair{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const auto [nextX, nextY] = middle(next->absoluteRect);
    const auto [previousX, previousY] = middle(previous->absoluteRect);
    EXPECT_TRUE(colourNear(first.at(nextX, nextY), 0xff4cb24cu, 12)) << std::hex << first.at(nextX, nextY);
    EXPECT_TRUE(colourNear(first.at(previousX, previousY), 0xff666666u, 12)) << "previous is disabled on page 1, "
                                                                               << std::hex << first.at(previousX, previousY);

    dialog->onCommand(0, "next");
    const Image second = drawOnScreen(dialog);
    savePicture(second, "page2");
    EXPECT_TRUE(colourNear(second.at(midX, midY), colourOf(dialog->pages[1]), 12)) << std::hex << second.at(midX, midY);
    EXPECT_TRUE(colourNear(second.at(nextX, nextY), 0xff666666u, 12)) << std::hex << second.at(nextX, nextY);
    EXPECT_TRUE(colourNear(second.at(previousX, previousY), 0xff4cb24cu, 12));
}

// The first page of the shipped "outpost" title dialog, one texel per pixel in the image area:
// the page's backdrop and accent band, its title as glyph ink, the sketch of the road with both
// headquarters and the control point; "previous" is disabled on it.
TEST_F(InGameDlgDrawingTest, TheOutpostTitleDialogShowsItsFirstPageWithTitleAndSketch)
{
    std::filesystem::create_directories(data.path() / "textures");
    data.copyBundled("textures/missiondialogs");
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/missiondialogs/outpost", dialog)) << trace();
    ASSERT_TRUE(dialog && dialog->image && dialog->frame);
    ASSERT_EQ(dialog->pages.size(), 3u);
    drawOnScreen(dialog);
    const Image page = drawOnScreen(dialog);
    savePicture(page, "outpost");

    const platform::Rect& image = dialog->image->absoluteRect;
    ASSERT_EQ(image.right - image.left, 448);
    ASSERT_EQ(image.bottom - image.top, 280);
    const auto at = [&](int x, int y) { return page.at(image.left + x, image.top + y); };
    struct Spot {
        const char* what;
        int x, y;
        uint32_t colour;
    };
    for (const Spot& spot : {Spot{"backdrop", 30, 250, 0xff1d222au}, Spot{"band", 200, 3, 0xffd99933u},
             Spot{"own headquarters", 285, 219, 0xff3373d9u}, Spot{"computer's headquarters", 403, 117, 0xffcc382eu},
             Spot{"control point", 344, 168, 0xffedd140u}, Spot{"road", 340, 130, 0xff6b5c47u}}) {
        SCOPED_TRACE(spot.what);
        EXPECT_TRUE(colourNear(at(spot.x, spot.y), spot.colour, 12)) << std::hex << at(spot.x, spot.y);
    }
    // The title and the text as glyph ink, left of the sketch.
    const platform::Rect title{image.left + 20, image.top + 18, image.left + 428, image.top + 52};
    const test::InkBox titleInk = test::inkWithin(page, title);
    EXPECT_GT(titleInk.count, 100);
    EXPECT_LT(titleInk.right - titleInk.left, 300) << "one short word";
    const platform::Rect text{image.left + 20, image.top + 66, image.left + 270, image.top + 140};
    EXPECT_GT(test::inkWithin(page, text).count, 200);
    const platform::Rect sketch{image.left + 262, image.top + 86, image.left + 426, image.top + 250};
    EXPECT_EQ(test::inkWithin(page, sketch).count, 0) << "no text over the sketch";

    std::shared_ptr<Window> previous;
    ASSERT_TRUE(dialog->findDescendant("previous", previous));
    const platform::Rect& p = previous->absoluteRect;
    EXPECT_TRUE(colourNear(page.at(p.left + 5, p.top + 5), 0xff4d4f54u, 12)) << "disabled, "
                                                                              << std::hex << page.at(p.left + 5, p.top + 5);
}

} // namespace inGameDlgDrawingTest
} // namespace vx
