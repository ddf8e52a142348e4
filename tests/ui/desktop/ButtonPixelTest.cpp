// Buttons drawn on Mesa with colour looks, checked by their pixels in a 64 x 64 render target that
// stands for the whole screen: a 32 x 16 button at (16, 24) on a backdrop covering the screen.
#include "ColourVisual.h"

#include "graphics/Device.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "ui/ButtonControl.h"
#include "ui/OverlayButton.h"
#include "ui/ScreenRect.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {
namespace buttonPixelTest {

constexpr int screen = 64;

// Colours of their own, none used twice: the materials are cached by colour across the tests of
// the program, and their device objects go with each test's device.
constexpr uint32_t backdropColour = 0xff203040;
constexpr uint32_t enabledColour = 0xffc01020;
constexpr uint32_t highlightedColour = 0xff20c030;
constexpr uint32_t selectedColour = 0xff3020d0;
constexpr uint32_t pictureColour = 0xffe0a060;
constexpr uint32_t overlayColour = 0xff60f0f0;
constexpr uint32_t overlayBackdropColour = 0xff402010;

class ButtonPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        data.copyBundled("effects");
        ASSERT_TRUE(windows->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, screen, screen});
        backdrop->size = {screen, screen};
        backdrop->setVisual(colour(backdropColour));
    }
    // The looks hold device objects: they go before the device.
    void TearDown() override
    {
        backdrop.reset();
        windows.reset();
        DrawingTest::TearDown();
    }

    std::shared_ptr<WindowColor> colour(uint32_t argb) { return test::colourVisual(*windows, argb); }
    void place(const std::shared_ptr<Window>& button)
    {
        button->position = {16, 24};
        button->size = {32, 16};
        backdrop->addChild(false, button);
    }

    // The backdrop and its button drawn into a fresh target; the pixel at the button's centre and
    // one beside it.
    struct Seen {
        uint32_t button;
        uint32_t beside;
    };
    Seen draw(const std::string& suffix)
    {
        auto target = beginTarget(screen, screen, 0xff000000);
        backdrop->layout({screen, screen}, {0, 0, screen, screen});
        std::vector<Matrix32> transforms;
        RenderContext frame;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        backdrop->render(transforms, frame, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        const Image picture = readTarget(target);
        savePicture(picture, suffix);
        if (picture.width != screen)
            return {0, 0};
        return {picture.at(32, 32), picture.at(8, 32)};
    }

    test::DataFolder data;
    std::unique_ptr<WindowManager> windows = std::make_unique<WindowManager>();
    std::shared_ptr<Window> backdrop = std::make_shared<Window>();
};

TEST_F(ButtonPixelTest, AButtonShowsTheLookOfItsStateAndNothingWhenDisabledWithoutADisabledLook)
{
    auto button = std::make_shared<ButtonControl>();
    button->enabledVisual = colour(enabledColour);
    button->highlightedVisual = colour(highlightedColour);
    button->selectedVisual = colour(selectedColour);
    place(button);
    button->setState(ButtonState::enabled);

    struct Case {
        const char* what;
        uint32_t expected;
    };
    bool capture = false;
    bool focus = false;
    // What the window manager does as the pointer moves onto the button and presses it.
    const std::vector<std::pair<Case, std::function<void()>>> steps{
        {{"enabled", enabledColour}, [] {}},
        {{"highlighted", highlightedColour}, [&] { button->executeEvent("mouseOver"); }},
        {{"selected", selectedColour}, [&] { button->onMouseDown(capture, focus); }},
        {{"disabled", backdropColour}, [&] { button->setEnabled(false); }},
        {{"enabledAgain", selectedColour}, [&] { button->setEnabled(true); }},
    };
    for (const auto& [c, action] : steps) {
        action();
        const Seen seen = draw(c.what);
        EXPECT_TRUE(colourNear(seen.button, c.expected, 1)) << c.what << std::hex << " " << seen.button;
        EXPECT_TRUE(colourNear(seen.beside, backdropColour, 1)) << c.what << std::hex << " " << seen.beside;
    }
}

TEST_F(ButtonPixelTest, AFadedOverlayButtonShowsItsPictureAtHalfStrengthAndItsHighlightAtFull)
{
    auto button = std::make_shared<OverlayButton>();
    button->setVisual(colour(pictureColour));
    button->highlightedVisual = colour(overlayColour);
    place(button);
    button->alpha = 0.5f;
    backdrop->setVisual(colour(overlayBackdropColour));

    // Half the picture over the backdrop.
    const uint32_t half = 0xff000000 | (((0xe0 + 0x40) / 2) << 16) | (((0xa0 + 0x20) / 2) << 8) | ((0x60 + 0x10) / 2);
    const Seen normal = draw("normal");
    EXPECT_TRUE(colourNear(normal.button, half, 2)) << std::hex << normal.button;
    button->executeEvent("mouseOver");
    const Seen highlighted = draw("highlighted");
    EXPECT_TRUE(colourNear(highlighted.button, overlayColour, 1)) << std::hex << highlighted.button;
    EXPECT_TRUE(colourNear(highlighted.beside, overlayBackdropColour, 1)) << std::hex << highlighted.beside;
}

} // namespace buttonPixelTest
} // namespace vx
