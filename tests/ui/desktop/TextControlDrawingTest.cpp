// Text controls drawn on Mesa through the window tree: the label's texture shown by its window in
// a 160 x 64 render target that stands for the whole screen.
#include "InkBox.h"
#include "UiDrawingTest.h"

#include "ui/MenuTextButton.h"
#include "ui/TextControl.h"
#include "ui/TimerControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace textControlDrawingTest {

using test::InkBox;
using test::inkOf;

constexpr int screenWidth = 160;
constexpr int screenHeight = 64;

// Lit on the black screen.
bool lit(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > 0x40 || ((argb >> 8) & 0xFF) > 0x40 || (argb & 0xFF) > 0x40;
}

class TextControlDrawingTest : public test::UiDrawingTest {
protected:
    TextControlDrawingTest() : UiDrawingTest(screenWidth, screenHeight) {}
    // The labels' textures belong to this test's device.
    void TearDown() override
    {
        labels.clear();
        UiDrawingTest::TearDown();
    }

    // A label of the text at the place and size, restored as makers do.
    std::shared_ptr<TextControl> label(const std::string& text, const platform::Rect& place, const Font& look)
    {
        auto made = std::make_shared<TextControl>();
        made->position = {place.left, place.top};
        made->size = {place.width(), place.height()};
        made->text = text;
        made->font = std::make_shared<Font>(look);
        made->onRestored();
        windows->setVisualQuad(*made->textureVisual);
        labels.push_back(made);
        return made;
    }
    // A frame: the label's update draws its texture, then the scene shows it on a black screen.
    Image frame(TextControl& c, const std::string& suffix)
    {
        const platform::Rect screen{0, 0, screenWidth, screenHeight};
        c.layout({screenWidth, screenHeight}, screen);
        c.update(0.016f, screen);
        EXPECT_FALSE(c.contentDirty) << trace();
        return UiDrawingTest::frame(c, suffix);
    }

    std::vector<std::shared_ptr<TextControl>> labels;
};

TEST_F(TextControlDrawingTest, GlyphsShowInsideTheLabelOnlyTheRightWayUp)
{
    const platform::Rect place{20, 12, 140, 52};
    auto tee = label("T", place, dejaVu(32));
    const Image picture = frame(*tee, "T");
    const InkBox box = inkOf(picture, lit);
    ASSERT_GT(box.count, 20);
    EXPECT_GE(box.left, place.left);
    EXPECT_GE(box.top, place.top);
    EXPECT_LT(box.right, place.right);
    EXPECT_LT(box.bottom, place.bottom);
    // The bar of a T is its top: its widest rows are at the top of the ink.
    EXPECT_LT(test::widestRowOffset(picture, box, lit), (box.bottom - box.top) / 4);

    // A long text wraps and is cut at the label's edges, never drawn past them.
    auto wrapped = label("Words wrap and run past the bottom edge", {30, 20, 110, 44}, dejaVu(16));
    const InkBox cut = inkOf(frame(*wrapped, "wrapped"), lit);
    ASSERT_FALSE(cut.empty());
    EXPECT_GE(cut.left, 30);
    EXPECT_GE(cut.top, 20);
    EXPECT_LT(cut.right, 110);
    EXPECT_LT(cut.bottom, 44);
}

TEST_F(TextControlDrawingTest, JustificationPlacesTheLineWithinTwoPixelsOfTheLabelsEdges)
{
    const platform::Rect place{10, 20, 150, 44};
    const struct {
        Justification justification;
        const char* name;
    } cases[] = {{Justification::left, "left"}, {Justification::center, "center"}, {Justification::right, "right"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Font look = dejaVu(16);
        look.justification = k.justification;
        auto c = label("HIH", place, look);
        const InkBox box = inkOf(frame(*c, k.name), lit);
        ASSERT_FALSE(box.empty());
        if (k.justification == Justification::center) {
            EXPECT_NEAR(box.centreX2(), place.left + place.right, 4);
        } else if (k.justification == Justification::right) {
            EXPECT_LE(box.right + 1, place.right);
            EXPECT_GE(box.right + 1, place.right - 2);
        } else {
            EXPECT_GE(box.left, place.left);
            EXPECT_LE(box.left, place.left + 2);
        }
        EXPECT_GE(box.top, place.top);
        EXPECT_LT(box.bottom, place.bottom);
    }
}

TEST_F(TextControlDrawingTest, ACopyDrawsAsItsOriginalWithoutARestore)
{
    const platform::Rect place{20, 12, 140, 52};
    const auto placed = [&](auto made) {
        made->position = {place.left, place.top};
        made->size = {place.width(), place.height()};
        return made;
    };
    const struct {
        const char* name;
        std::function<std::shared_ptr<TextControl>()> make; // before its restore
    } kinds[] = {
        {"label", [&] {
             auto made = placed(std::make_shared<TextControl>());
             made->text = "HIH";
             made->font = std::make_shared<Font>(dejaVu(24));
             return made;
         }},
        {"timer", [&] {
             auto made = placed(std::make_shared<TimerControl>());
             made->label = "T ";
             made->shownSeconds = -1; // the target has passed: it shows 00:00:00
             made->font = std::make_shared<Font>(dejaVu(16));
             return std::static_pointer_cast<TextControl>(made);
         }},
        {"menu-button", [&] {
             auto made = placed(std::make_shared<MenuTextButton>());
             made->text = "Play";
             made->enabledFont = std::make_shared<Font>(dejaVu(24));
             return std::static_pointer_cast<TextControl>(made);
         }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto original = kind.make();
        original->onRestored();
        windows->setVisualQuad(*original->textureVisual);
        labels.push_back(original);
        const InkBox drawn = inkOf(frame(*original, std::string(kind.name) + "-original"), lit);
        ASSERT_GT(drawn.count, 20);

        // Copied as screens copy their prototypes; the copy's visual is given this test's quad,
        // as the original's was, and nothing else.
        auto copy = std::static_pointer_cast<TextControl>(std::shared_ptr<Persistable>(original->clone()));
        labels.push_back(copy);
        ASSERT_TRUE(copy->visual) << "a copy without a visual draws nothing";
        EXPECT_NE(copy->visual, original->visual);
        windows->setVisualQuad(*copy->visual);
        const InkBox copied = inkOf(frame(*copy, std::string(kind.name) + "-copy"), lit);
        EXPECT_EQ(copied.count, drawn.count);
        EXPECT_EQ(copied.left, drawn.left);
        EXPECT_EQ(copied.top, drawn.top);
        EXPECT_EQ(copied.right, drawn.right);
        EXPECT_EQ(copied.bottom, drawn.bottom);

        // The original still draws its own.
        EXPECT_EQ(inkOf(frame(*original, std::string(kind.name) + "-original-again"), lit).count, drawn.count);
    }
}

TEST_F(TextControlDrawingTest, TheLabelShowsItsTextTexelForPixelInATextureOfItsOwnSizeOrALargerOne)
{
    // Odd sides and place, so that neither is a power of two or even.
    const platform::Rect place{13, 9, 114, 46};
    const Vector2i size{place.width(), place.height()};
    auto exact = label("HIH Wg 1", place, dejaVu(16));
    const Image exactPicture = frame(*exact, "exact-texture");
    EXPECT_EQ(exact->textureSize, size) << "this device needs no powers of two";

    // A label that first had the rounded size keeps that texture when it shrinks, and shows only
    // its top-left part: as every label was drawn when textures were rounded.
    auto larger = label("HIH Wg 1", {place.left, place.top, place.left + 128, place.top + 64}, dejaVu(16));
    frame(*larger, "larger-texture-before");
    larger->size = size;
    const Image largerPicture = frame(*larger, "larger-texture");
    EXPECT_EQ(larger->textureSize, (Vector2i{128, 64}));

    ASSERT_GT(inkOf(exactPicture, lit).count, 40);
    int differing = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x)
            differing += exactPicture.at(x, y) != largerPicture.at(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(TextControlDrawingTest, TheOutlineColourSurroundsTheGlyphs)
{
    Font look = dejaVu(32);
    look.outline = true;
    look.outlineColor = {255, 0, 0};
    auto c = label("O", {20, 8, 100, 56}, look);
    const Image picture = frame(*c, "outline");
    const InkBox white = inkOf(picture, [](uint32_t p) { return ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0; });
    const InkBox red = inkOf(picture, [](uint32_t p) {
        return ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
    });
    ASSERT_FALSE(white.empty());
    ASSERT_FALSE(red.empty());
    EXPECT_LT(red.left, white.left);
    EXPECT_GT(red.right, white.right);
    EXPECT_LT(red.top, white.top);
    EXPECT_GT(red.bottom, white.bottom);
}

} // namespace textControlDrawingTest
} // namespace vx
