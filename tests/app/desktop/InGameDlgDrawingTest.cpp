// A paged mission dialog drawn on Mesa: the frame, the first page in the image area with the
// buttons over it, and the second page after "next". The dialog is the test's own definition, its
// pages plain colours, so that each page is told by its pixels.
#include "ScreenDrawingTest.h"
#include "app/screens/InGameDlg.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/WindowColor.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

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

} // namespace
} // namespace vx
