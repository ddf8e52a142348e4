// The toolkit smoke screen (tests/ui/fixtures/toolkitSmoke.bp2) drawn on Mesa at 320 x 240,
// as its owner fills it and with the combo box's list open. Text is no part of the stored picture:
// the screen is drawn a second time with every text emptied, the texts may change no pixel outside
// their own windows' areas, and the picture without them must match fixtures/toolkit_smoke.png
// within a few levels per channel. So the picture with its texts matches the stored one outside
// the text areas, and colours, places and sizes count while glyphs never do. The pictures with and
// without text go to test-output.
//
// Store the picture again only after a change that is meant to change it, and look at it first:
//   VX_RECORD_SMOKE_PICTURE=1 build/test/tests/vx_drawing_tests --gtest_filter='ToolkitSmokeDrawingTest.*'
#include "UiDrawingTest.h"

#include "brask/TimeOfDay.h"
#include "graphics/ImageDecoder.h"
#include "ui/ComboBox.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"
#include "ui/LogControl.h"
#include "ui/PopupMenu.h"
#include "ui/PressAsManager.h"
#include "ui/ProgressBarControl.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/TimerControl.h"
#include "ui/ToolkitSmokeScreen.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace toolkitSmokeDrawingTest {

constexpr int width = test::smokeScreenWidth;
constexpr int height = test::smokeScreenHeight;
constexpr const char* storedPicture = "tests/ui/desktop/fixtures/toolkit_smoke.png";
// Levels per channel that rasterisers may differ by.
constexpr int tolerance = 4;

uint32_t argbOf(const std::shared_ptr<WindowVisual>& visual)
{
    const auto* colour = dynamic_cast<const WindowColor*>(visual.get());
    if (!colour)
        return 0;
    const auto byte = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
    return 0xff000000u | byte(colour->color.x) << 16 | byte(colour->color.y) << 8 | byte(colour->color.z);
}

// The shown windows that draw text, with the text they show now; whitespace-only texts left out.
struct TextArea {
    platform::Rect rect;
    std::string name;
};
void textAreas(const Window& window, std::vector<TextArea>& out)
{
    if (!window.show)
        return;
    std::string text;
    if (const auto* control = dynamic_cast<const TextControl*>(&window))
        text = control->text;
    else if (const auto* direct = dynamic_cast<const TextControlDr*>(&window))
        text = direct->text;
    else if (const auto* entry = dynamic_cast<const EditBox*>(&window))
        text = entry->text;
    else if (const auto* log = dynamic_cast<const LogControl*>(&window))
        text = log->lines.empty() ? "" : log->lines.front().text;
    if (text.find_first_not_of(' ') != std::string::npos)
        out.push_back({window.absoluteRect, window.name});
    for (const auto& child : window.getChildren())
        textAreas(*child, out);
}

// Empties every text of the tree; the countdown is stopped at zero so that it stays empty.
void emptyTexts(Window& window)
{
    if (auto* countdown = dynamic_cast<TimerControl*>(&window)) {
        countdown->label.clear();
        countdown->targetTime = 0;
        countdown->shownSeconds = 0;
    }
    if (auto* control = dynamic_cast<TextControl*>(&window))
        control->setText("");
    else if (auto* direct = dynamic_cast<TextControlDr*>(&window))
        direct->text.clear();
    else if (auto* entry = dynamic_cast<EditBox*>(&window))
        entry->setText("");
    else if (auto* log = dynamic_cast<LogControl*>(&window))
        log->clearLines();
    for (const auto& child : window.getChildren())
        emptyTexts(*child);
}

class ToolkitSmokeDrawingTest : public test::UiDrawingTest {
protected:
    ToolkitSmokeDrawingTest() : UiDrawingTest(width, height) {}
    void SetUp() override
    {
        UiDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        test::writeSmokeData(data);
        if (HasFatalFailure())
            return;
        // The looks restored from the definition draw the game's window manager's quad.
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
    }
    // The screen holds device objects: it goes before the device.
    void TearDown() override
    {
        screen.reset();
        UiDrawingTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> find(const std::string& name)
    {
        std::shared_ptr<T> found;
        EXPECT_TRUE(screen && screen->findChild(name, found) && found) << name;
        return found;
    }

    std::shared_ptr<Window> screen;
};

TEST_F(ToolkitSmokeDrawingTest, TheFilledScreenMatchesItsStoredPictureWithItsTextsEmptied)
{
    screen = test::restoreSmokeScreen();
    ASSERT_TRUE(screen) << trace();

    // Filled as its owner would, with the list's second row pressed and the combo box opened.
    find<PopupMenu>("popup")->setItems(test::smokePopupItems());
    const auto list = find<ListView>("list");
    list->setRows(test::smokeListRows());
    const auto health = find<ProgressBarControl>("health");
    health->setProgress(0.5f);
    find<EditBox>("entry")->setText("Hi there");
    const auto log = find<LogControl>("log");
    log->addLine("Scout spotted", {255, 255, 0});
    log->addLine("Supplies low", {255, 120, 80});
    TimeOfDay now;
    vx::gettimeofday(&now, nullptr);
    find<TimerControl>("countdown")->targetTime = now.seconds + 3661;
    const platform::Rect whole{0, 0, width, height};
    screen->layout({width, height}, whole);
    screen->update(0.016f, whole);
    ASSERT_GE(list->getRowButtons().size(), 2u);
    test::pressAsManager(*list->getRowButtons()[1]);
    const auto channel = find<ComboBox>("channel");
    test::pressAsManager(*channel->down);
    ASSERT_TRUE(channel->isListOpen());
    for (int i = 0; i < 3; ++i)
        screen->update(0.016f, whole);

    const Image picture = frame(*screen);
    ASSERT_EQ(picture.width, width);
    ASSERT_EQ(picture.height, height);
    std::vector<TextArea> areas;
    textAreas(*screen, areas);
    emptyTexts(*screen);
    screen->update(0.016f, whole);
    const Image withoutText = frame(*screen, "withoutText");
    ASSERT_EQ(withoutText.width, width);

    // Every text inks its own window's area and nothing outside the text windows changes; two
    // pixels of margin for glyphs and borders at the edges.
    std::vector<int> ink(areas.size(), 0);
    int strayInk = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (picture.at(x, y) == withoutText.at(x, y))
                continue;
            bool inArea = false;
            for (size_t i = 0; i < areas.size(); ++i) {
                const platform::Rect& r = areas[i].rect;
                if (x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2) {
                    ++ink[i];
                    inArea = true;
                }
            }
            strayInk += inArea ? 0 : 1;
        }
    EXPECT_EQ(strayInk, 0) << "pixels changed by the texts outside every text window";
    EXPECT_GE(areas.size(), 20u);
    for (size_t i = 0; i < areas.size(); ++i)
        EXPECT_GT(ink[i], 0) << areas[i].name << " shows no text";

    // The progress bar at 0.5 fills exactly the left 50 of its 100 columns (rows clear of its
    // top and bottom edges).
    const uint32_t ground = argbOf(screen->visual);
    const uint32_t bar = argbOf(health->bar->visual);
    const uint32_t track = argbOf(health->visual);
    ASSERT_EQ(health->absoluteRect, (platform::Rect{104, 50, 204, 58}));
    for (int y = 52; y < 56; ++y) {
        for (int x = 104; x < 154; ++x)
            ASSERT_TRUE(colourNear(picture.at(x, y), bar, 1)) << x << "," << y << std::hex << " " << picture.at(x, y);
        for (int x = 154; x < 204; ++x)
            ASSERT_TRUE(colourNear(picture.at(x, y), track, 1)) << x << "," << y << std::hex << " " << picture.at(x, y);
    }
    EXPECT_TRUE(colourNear(picture.at(103, 54), ground, 1)) << std::hex << picture.at(103, 54);
    EXPECT_TRUE(colourNear(picture.at(204, 54), ground, 1)) << std::hex << picture.at(204, 54);

    // The open list (4..94 x 62..104) lies over the swatches of the layout below the combo box,
    // while the panel beside it shows.
    const uint32_t listColour = argbOf(channel->backdrop->visual);
    const uint32_t blue = argbOf(find<Window>("blue")->visual);
    const uint32_t panel = argbOf(find<Window>("panel")->visual);
    ASSERT_NE(listColour, blue);
    for (const auto& [x, y] : {std::pair{70, 72}, std::pair{72, 84}, std::pair{78, 68}})
        EXPECT_TRUE(colourNear(withoutText.at(x, y), listColour, 1)) << x << "," << y << std::hex << " " << withoutText.at(x, y);
    EXPECT_TRUE(colourNear(withoutText.at(150, 90), panel, 1)) << std::hex << withoutText.at(150, 90);

    if (std::getenv("VX_RECORD_SMOKE_PICTURE")) {
        const std::string path = test::sourcePath(storedPicture);
        ASSERT_TRUE(test::writePng(path, width, height, withoutText.pixels)) << path;
        GTEST_SKIP() << "stored " << path;
    }

    const std::string stored = test::readSourceFile(storedPicture);
    Image expected;
    ASSERT_EQ(ImageDecoder::decode(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(), 4096, expected),
              platform::GraphicsResult::Ok)
        << storedPicture;
    ASSERT_EQ(expected.width, width);
    ASSERT_EQ(expected.height, height);
    int off = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!colourNear(withoutText.at(x, y), expected.at(x, y), tolerance) && off++ == 0) {
                firstX = x;
                firstY = y;
            }
    EXPECT_EQ(off, 0) << "pixels off the stored picture, the first at " << firstX << "," << firstY
                      << " (see test-output/ToolkitSmokeDrawingTest_*_withoutText.png)";
}

} // namespace toolkitSmokeDrawingTest
} // namespace vx
