// Toolkit controls drawn on Mesa in colour looks, checked by their pixels on a 160 x 120 render
// target that stands for the whole screen: a progress bar's exact columns and a combo box's open
// list over the window beside it.
#include "ColourVisual.h"

#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/Persistence.h"
#include "ui/ComboBox.h"
#include "ui/OverlayButton.h"
#include "ui/PressAsManager.h"
#include "ui/ProgressBarControl.h"
#include "ui/ScreenRect.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace toolkitPixelTest {

using test::objectFromText;

constexpr int screenWidth = 160;
constexpr int screenHeight = 120;
const platform::Rect screen{0, 0, screenWidth, screenHeight};

// Colours of their own, none used twice: the materials are cached by colour across the tests of
// the program, and their device objects go with each test's device.
constexpr uint32_t groundColour = 0xff102030;
constexpr uint32_t comboGroundColour = 0xff302818;
constexpr uint32_t trackColour = 0xff503010;
constexpr uint32_t barColour = 0xff10d050;
constexpr uint32_t neighbourColour = 0xffd02090;
constexpr uint32_t listColour = 0xff2090d0;

// A channel picker of three choices at (10, 60), its list of 3 x 16 rows opening below it.
const char* const channelBox = R"(object ComboBox
{
	name = "channel";
	position = vec2i(10, 60);
	size = vec2i(80, 16);
	current = object TextControl { name = "current"; size = vec2i(64, 16); }
	down = object OverlayButton { name = "down"; position = vec2i(64, 0); size = vec2i(16, 16); }
	backdrop = object Window { name = "backdrop"; }
	choiceButtonPrototype = object ButtonControl { name = "row"; size = vec2i(80, 16); }
	choices = array { "all"; "team"; "whisper"; }
	defaultChoice = 0;
})";

class ToolkitPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("effects");
        ASSERT_TRUE(windows->createDeviceObjects());
        ScreenRect::instance()->setRect(screen);
        ground->size = {screenWidth, screenHeight};
    }
    // The looks hold device objects: they go before the device.
    void TearDown() override
    {
        ground.reset();
        windows.reset();
        DrawingTest::TearDown();
    }

    std::shared_ptr<WindowColor> colour(uint32_t argb) { return test::colourVisual(*windows, argb); }

    // The ground and its children laid out, updated once and drawn into a fresh target.
    Image draw(const std::string& suffix)
    {
        auto target = beginTarget(screenWidth, screenHeight, 0xff000000);
        ground->layout({screenWidth, screenHeight}, screen);
        ground->update(0.01f, screen);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        ground->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture, suffix);
        return picture;
    }

    test::DataFolder data;
    std::unique_ptr<WindowManager> windows = std::make_unique<WindowManager>();
    std::shared_ptr<Window> ground = std::make_shared<Window>();
};

TEST_F(ToolkitPixelTest, AProgressBarAtOneHalfFillsExactlyTheLeftHalfOfItsColumns)
{
    auto progress = objectFromText<ProgressBarControl>(
        "object ProgressBarControl { name = \"health\"; position = vec2i(20, 30); size = vec2i(100, 8); "
        "bar = object Window { name = \"bar\"; } }");
    ASSERT_TRUE(progress && progress->bar);
    ground->setVisual(colour(groundColour));
    progress->setVisual(colour(trackColour));
    progress->bar->setVisual(colour(barColour));
    progress->progress = 0.5f;
    ground->addChild(false, progress);

    const Image picture = draw("half");
    ASSERT_EQ(picture.width, screenWidth);
    for (int y : {30, 34, 37}) {
        for (int x = 20; x < 70; ++x)
            ASSERT_TRUE(colourNear(picture.at(x, y), barColour, 1)) << x << "," << y << std::hex << " " << picture.at(x, y);
        for (int x = 70; x < 120; ++x)
            ASSERT_TRUE(colourNear(picture.at(x, y), trackColour, 1)) << x << "," << y << std::hex << " " << picture.at(x, y);
    }
    EXPECT_TRUE(colourNear(picture.at(19, 34), groundColour, 1));
    EXPECT_TRUE(colourNear(picture.at(120, 34), groundColour, 1));
    EXPECT_TRUE(colourNear(picture.at(40, 29), groundColour, 1));
    EXPECT_TRUE(colourNear(picture.at(40, 38), groundColour, 1));
}

TEST_F(ToolkitPixelTest, AnOpenComboListIsDrawnOverTheWindowBesideIt)
{
    auto box = objectFromText<ComboBox>(channelBox);
    ASSERT_TRUE(box) << trace();
    ground->setVisual(colour(comboGroundColour));
    box->backdrop->setVisual(colour(listColour));
    ground->addChild(false, box);
    // A window added later, below the box, where the list opens.
    auto neighbour = std::make_shared<Window>();
    neighbour->position = {0, 80};
    neighbour->size = {screenWidth, 30};
    neighbour->setVisual(colour(neighbourColour));
    ground->addChild(false, neighbour);

    Image picture = draw("closed");
    ASSERT_EQ(picture.width, screenWidth);
    EXPECT_TRUE(colourNear(picture.at(40, 90), neighbourColour, 1)) << std::hex << picture.at(40, 90);

    test::pressAsManager(*box->down);
    ASSERT_TRUE(box->isListOpen());

    picture = draw("open");
    ASSERT_EQ(picture.width, screenWidth);
    // The list covers 80 x 48 below the box: (10, 76) to (90, 124), over the neighbour.
    EXPECT_TRUE(colourNear(picture.at(40, 90), listColour, 1)) << std::hex << picture.at(40, 90);
    EXPECT_TRUE(colourNear(picture.at(85, 105), listColour, 1)) << std::hex << picture.at(85, 105);
    EXPECT_TRUE(colourNear(picture.at(120, 90), neighbourColour, 1)) << "beside the list" << std::hex << picture.at(120, 90);
    EXPECT_TRUE(colourNear(picture.at(5, 90), neighbourColour, 1)) << std::hex << picture.at(5, 90);
    EXPECT_TRUE(colourNear(picture.at(40, 40), comboGroundColour, 1)) << std::hex << picture.at(40, 40);
}

} // namespace toolkitPixelTest
} // namespace vx
