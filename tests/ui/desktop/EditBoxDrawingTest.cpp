// The edit box and the log control drawn on Mesa: the box's texture against a label's, typed text
// on the screen, and the fading of log lines, in a 160 x 64 render target that stands for the
// whole screen.
#include "InkBox.h"
#include "UiDrawingTest.h"

#include "ui/EditBox.h"
#include "ui/LogControl.h"
#include "ui/TextControl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace editBoxDrawingTest {

using test::InkBox;
using test::inkOf;

// Draws edit boxes, a label and a log control into a small render target and checks the pixels
// that come back. The fixture builds each edit box ready to draw and holds it until teardown. One
// test reads control textures directly and compares them pixel by pixel, while the others draw a
// window tree to a frame and measure where or how brightly it is lit. In each case an update has
// to run before the pixels are read, because it brings the control's content up to date.
constexpr int screenWidth = 160;
constexpr int screenHeight = 64;
const platform::Rect screen{0, 0, screenWidth, screenHeight};

// One colour channel above a quarter of full scale is enough, and alpha is ignored: 0xFF410000
// counts, 0xFF404040 does not.
bool lit(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 0x40 || ((argb >> 8) & 0xFF) > 0x40 || (argb & 0xFF) > 0x40;
}

class EditBoxDrawingTest : public test::UiDrawingTest {
protected:
    EditBoxDrawingTest() : UiDrawingTest(screenWidth, screenHeight) {}
    // The controls' textures belong to this test's device.
    void TearDown() override
    {
        // The fixture's members outlive TearDown, so without this the textures would be released
        // only after the base class had finished its own teardown.
        controls.clear();
        UiDrawingTest::TearDown();
    }

    // Lays the box out against the whole screen itself, so a test can update it without putting it
    // in a window tree first.
    std::shared_ptr<EditBox> editBox(const platform::Rect& place, const Font& look)
    {
        auto made = std::make_shared<EditBox>();
        made->position = {place.left, place.top};
        made->size = {place.width(), place.height()};
        made->font = look;
        made->onRestored();
        windows->setVisualQuad(*made->textureVisual);
        made->layout({screenWidth, screenHeight}, screen);
        controls.push_back(made);
        return made;
    }
    // The window-sized part of a control's texture, after an update has drawn it.
    Image texturePart(DynamicControl& c, const std::string& suffix)
    {
        c.update(0.016f, screen);
        EXPECT_FALSE(c.contentDirty) << trace();
        std::shared_ptr<Texture> texture;
        EXPECT_TRUE(c.getTexture(texture));
        const Image whole = readTarget(texture->texture());
        // Starts as all zeros and is filled from the texture's top-left corner, since a texture
        // may be larger than its control. A texture smaller than the control leaves it blank,
        // which the caller's ink check then catches.
        Image part(c.size.x, c.size.y, 0);
        if (whole.width >= c.size.x && whole.height >= c.size.y)
            for (int y = 0; y < c.size.y; ++y)
                for (int x = 0; x < c.size.x; ++x)
                    part.at(x, y) = whole.at(x, y);
        savePicture(part, suffix);
        return part;
    }
    std::vector<std::shared_ptr<Window>> controls;
};

TEST_F(EditBoxDrawingTest, APasswordBoxDrawsExactlyWhatALabelOfStarsDraws)
{
    const platform::Rect place{10, 20, 130, 44};
    auto box = editBox(place, dejaVu(16));
    box->password = true;
    // All three events carry the same key code, 30; the text follows the character in the last
    // field.
    for (char32_t c : {U'a', U'b', U'c'})
        ASSERT_TRUE(box->onKeyDown({InputEvent::keyDown, 30, 0, static_cast<int32_t>(c)}));
    // The stars are only drawn: the stored text stays what was typed.
    EXPECT_EQ(box->text, "abc");

    auto label = std::make_shared<TextControl>();
    label->position = {place.left, place.top};
    label->size = {place.width(), place.height()};
    label->text = "***";
    label->font = std::make_shared<Font>(dejaVu(16));
    label->onRestored();
    controls.push_back(label);

    const Image boxPixels = texturePart(*box, "password");
    const Image labelPixels = texturePart(*label, "stars");
    // Two blank pictures would also match, so the comparison counts only once the box has drawn
    // something.
    ASSERT_GT(inkOf(boxPixels, test::inked).count, 10);
    ASSERT_EQ(boxPixels.width, labelPixels.width);
    ASSERT_EQ(boxPixels.height, labelPixels.height);
    int differing = 0;
    for (int y = 0; y < boxPixels.height; ++y)
        for (int x = 0; x < boxPixels.width; ++x)
            differing += boxPixels.at(x, y) != labelPixels.at(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(EditBoxDrawingTest, TypedTextShowsGlyphInkInsideTheBox)
{
    const platform::Rect place{20, 16, 140, 48};
    auto root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    root->layout({screenWidth, screenHeight}, screen);
    auto box = editBox(place, dejaVu(20));
    root->addChild(false, box);

    // The empty box must light no pixel, so all ink in the second frame comes from the typing.
    root->update(0.016f, screen);
    EXPECT_TRUE(inkOf(frame(*root, "empty"), lit).empty());

    for (char32_t c : {U'W', U'i', U'n'})
        ASSERT_TRUE(box->onKeyDown({InputEvent::keyDown, 17, 0, static_cast<int32_t>(c)}));
    root->update(0.016f, screen);
    const InkBox ink = inkOf(frame(*root, "typed"), lit);
    ASSERT_GT(ink.count, 20);
    EXPECT_GE(ink.left, place.left);
    EXPECT_LE(ink.left, place.left + 4);
    EXPECT_GE(ink.top, place.top);
    // The ink's right and bottom are inclusive and the rectangle's are exclusive, hence strictly
    // less.
    EXPECT_LT(ink.right, place.right);
    EXPECT_LT(ink.bottom, place.bottom);
}

TEST_F(EditBoxDrawingTest, ALogLineAgedFortyFiveSecondsShowsAtHalfTheBrightnessOfANewOne)
{
    auto root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    auto log = std::make_shared<LogControl>();
    log->position = {10, 10};
    log->size = {140, 36};
    log->font = std::make_shared<Font>(dejaVu(14));
    root->addChild(false, log);
    root->layout({screenWidth, screenHeight}, screen);

    log->addLine("Hello", {255, 255, 255});
    root->update(45.0f, screen);
    // Added after the update, so the 45 seconds age only the first line. Text and colour are the
    // same, which leaves fading as the only difference between the two sums.
    log->addLine("Hello", {255, 255, 255});
    const Image picture = frame(*root, "fade");

    // The new line's band is the bottom 18 pixels of the log, the old one's the 18 above.
    const auto brightness = [&](int top, int bottom) {
        int64_t sum = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < screenWidth; ++x) {
                const uint32_t p = picture.at(x, y);
                sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            }
        return static_cast<double>(sum);
    };
    // The log spans y 10 to 46, so the new line's band is 28 to 46 and the old one's 10 to 28.
    const double fresh = brightness(28, 46);
    const double old = brightness(10, 28);
    // Also keeps the division below from dividing by zero.
    ASSERT_GT(fresh, 0.0);
    EXPECT_NEAR(old / fresh, 0.5, 0.05);
}

} // namespace editBoxDrawingTest
} // namespace vx
