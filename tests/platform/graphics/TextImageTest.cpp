/*
 * Draws laid-out text into an ArgbImage in memory and judges the result by its pixels. TextLayout
 * places the glyphs, drawText blends them into the image within a clip, and inkOf finds the box of
 * the pixels that differ from the background. Exact colours are checked only for single blends;
 * text is checked by where its ink lies, which tolerates the shape of the glyphs. Some tests also
 * save their picture so that it can be looked at.
 */
#include "platform/graphics/ArgbImage.h"

#include "ShippedFonts.h"
#include "support/ImageFiles.h"
#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace vx::platform {
namespace {

using namespace TextFlags;

// The columns and rows that hold ink (any pixel other than the background).
struct Ink {
    // The starting values lie beyond any image, so the first inked pixel replaces them all. Right
    // and bottom are exclusive: ink only at x = 5 gives left 5 and right 6.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int pixels = 0;
    bool any() const { return pixels > 0; }
    // Without ink this can be true as well, because right and bottom are then -1, so callers check
    // any() first.
    bool inside(const Rect& rect) const
    {
        return left >= rect.left && right <= rect.right && top >= rect.top && bottom <= rect.bottom;
    }
};

Ink inkOf(const ArgbImage& image, uint32_t background)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
                ++ink.pixels;
            }
    return ink;
}

class TextImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fallback has to be in place before the font is requested, since Arial may not be
        // available.
        test::useShippedFallback(library_);
        font_ = library_.font({"Arial", 16, false, true});
        ASSERT_TRUE(font_);
    }
    FontLibrary library_;
    std::shared_ptr<RasterFont> font_;
};

TEST_F(TextImageTest, BlendsByCoverageOverThePicture)
{
    ArgbImage image(2, 1, 0xFF000000);
    image.blend(0, 0, 0xFFFFFFFF, 255);
    // Coverage 128 of 255 over black gives green 255 * 128 / 255 = 128, which is 0x80.
    image.blend(1, 0, 0xFF00FF00, 128);
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(1, 0), 0xFF008000u);
    // Alpha 0x80 leaves 127 / 255 of the white, so red and green fall to 0x7F while blue stays at
    // 0xFF.
    image.blend(0, 0, 0x800000FF, 255);  // half-transparent blue over white
    EXPECT_EQ(image.pixel(0, 0), 0xFF7F7FFFu);
    ArgbImage clear(1, 1, 0);
    // Over a fully transparent pixel the colour arrives whole, with its alpha.
    clear.blend(0, 0, 0xFFFF0000, 255);
    EXPECT_EQ(clear.pixel(0, 0), 0xFFFF0000u);
}

TEST_F(TextImageTest, JustifiedTextInksItsEdgeOfTheRectangle)
{
    const Rect rect{20, 10, 300, 50};
    const uint32_t black = 0xFF000000;
    ArgbImage sheet(320, 3 * 60, black);
    for (uint32_t justification : {Left, Center, Right}) {
        ArgbImage image(320, 60, black);
        // A glyph's ink may start a little inside its advance, which is why the edge checks below
        // allow 2 pixels.
        const auto laid = TextLayout::make(*font_, "Status: checking", rect, WordBreak | VCenter | justification);
        image.drawText(laid, *font_, 0xFF808080, rect);
        const Ink ink = inkOf(image, black);
        ASSERT_TRUE(ink.any());
        EXPECT_TRUE(ink.inside(rect));
        if (justification == Left) {
            EXPECT_LE(ink.left - rect.left, 2);
        }
        if (justification == Right) {
            EXPECT_LE(rect.right - ink.right, 2);
        }
        if (justification == Center) {
            EXPECT_LE(std::abs((ink.left - rect.left) - (rect.right - ink.right)), 2);
        }
        // Vertically centred: the ink's middle near the rectangle's.
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (rect.top + rect.bottom)), 2 * 4);
        // Only the text colour, blended over black: every inked pixel a grey no brighter than 128.
        for (uint32_t p : image.pixels()) {
            // Grey 0x80 blended over black at partial coverage can only get darker, and its
            // channels stay equal.
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            EXPECT_TRUE(r == g && g == b && r <= 128) << std::hex << p;
        }
        // The three images are stacked in one sheet, 60 rows each, in the order left, centre,
        // right.
        const int row = justification == Left ? 0 : justification == Center ? 1 : 2;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 320; ++x)
                sheet.setPixel(x, row * 60 + y, image.pixel(x, y));
    }
    EXPECT_TRUE(test::saveTestPicture("text-justified", sheet.width(), sheet.height(), sheet.pixels()));
}

TEST_F(TextImageTest, DrawingStaysInsideTheClipAndTheImage)
{
    const uint32_t black = 0xFF000000;
    ArgbImage image(100, 40, black);
    // The text runs past the image on every side; the clip cuts it further.
    const auto laid = TextLayout::make(*font_, "Clipped text that runs far past the edges", {-30, -5, 400, 60}, VCenter);
    const Rect clip{10, 12, 70, 30};
    image.drawText(laid, *font_, 0xFFFFFFFF, clip);
    const Ink ink = inkOf(image, black);
    ASSERT_TRUE(ink.any());
    EXPECT_TRUE(ink.inside(clip));
    EXPECT_TRUE(test::saveTestPicture("text-clipped", image.width(), image.height(), image.pixels()));
    // A clip wholly outside draws nothing, nor does a text placed at the far ends of int.
    ArgbImage untouched(100, 40, black);
    // The clip starts at x = 200, beyond the image width of 100.
    untouched.drawText(laid, *font_, 0xFFFFFFFF, {200, 0, 300, 40});
    const int far = std::numeric_limits<int>::max();
    for (uint32_t flags : {Left, Center, Right | VCenter}) {
        const auto farOut = TextLayout::make(*font_, "WWWW WWWW", {far - 50, far - 10, far, far}, flags);
        // The text is wider than the space left before the largest int, so its right edge has to
        // stop there instead of overflowing.
        EXPECT_EQ(farOut.bounds().right, far);
        untouched.drawText(farOut, *font_, 0xFFFFFFFF, {0, 0, far, far});
        const auto farIn = TextLayout::make(*font_, "WWWW WWWW", {-far, -far, -far + 50, -far + 10}, flags);
        untouched.drawText(farIn, *font_, 0xFFFFFFFF, {-far, -far, far, far});
    }
    EXPECT_FALSE(inkOf(untouched, black).any());
}

TEST_F(TextImageTest, SheetOfEveryShippedFace)
{
    const char* const files[] = {"carbon.ttf", "gunplay.ttf", "9SALERNO.ttf", "Godzilla.ttf", "bookserif.otf",
        "LiberationSans-Regular.ttf"};
    std::vector<std::string> families;
    for (const char* file : files) {
        const auto installed = library_.install(test::shippedFont(file));
        // Each file must bring exactly one family, whose name is then used to request the font.
        ASSERT_EQ(installed.size(), 1u) << file;
        families.push_back(installed[0]);
    }
    const uint32_t white = 0xFFFFFFFF;
    const int sizes[] = {12, 16, 24};
    const int rowHeight = 30;
    // Six faces in three sizes and two weights, at 30 rows each, make 1080 rows.
    ArgbImage sheet(1000, rowHeight * 6 * 3 * 2, white);
    int top = 0;
    for (const auto& family : families)
        for (int size : sizes)
            for (bool bold : {false, true}) {
                auto font = library_.font({family, size, bold, true});
                ASSERT_TRUE(font);
                const std::string text = family + " " + std::to_string(size) + (bold ? " bold" : "") +
                    ": The quick brown fox jumps over the lazy dog 0123456789 \xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC";
                const Rect row{4, top, 996, top + rowHeight};
                const auto laid = TextLayout::make(*font, text, row, VCenter);
                sheet.drawText(laid, *font, 0xFF000000, row);
                // The first pixel of this row of text: at top = 30 it is 30 * 1000 = 30000 pixels
                // in. Only this strip is searched, so ink in another row cannot hide a face that
                // draws nothing.
                const auto first = sheet.pixels().begin() + static_cast<ptrdiff_t>(top) * sheet.width();
                EXPECT_TRUE(std::any_of(first, first + rowHeight * sheet.width(), [&](uint32_t p) { return p != white; }))
                    << text;
                top += rowHeight;
            }
    EXPECT_TRUE(test::saveTestPicture("font-sheet", sheet.width(), sheet.height(), sheet.pixels()));
}

} // namespace
} // namespace vx::platform
