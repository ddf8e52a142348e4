/*
 * Checks how TextLayout breaks text into lines, sizes and places their boxes, and positions
 * glyphs. The fixture installs one known face at 16 pixels, and expected widths are summed from
 * that font's own glyph advances, so no pixel widths are written down. Lines refer to the source
 * text by byte range, which lets the tests recover the words of each line. The cases go from
 * single lines through wrapping and justification to measuring and malformed UTF-8.
 */
#include "platform/graphics/TextLayout.h"

#include "ShippedFonts.h"
#include "platform/Utf8.h"
#include "platform/graphics/TextFlags.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vx::platform {
namespace {

using namespace TextFlags;

// Words are separated by single spaces, which the wrapping test needs to rebuild the text from its
// lines.
const char* const paragraph =
    "The river had risen in the night, and by morning the bridge at the mill stood alone in brown water. "
    "Scouts reported enemy armour moving along the ridge; the colonel ordered the guns to the old chapel.";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The face is installed by name, so the tests do not depend on a fallback.
        ASSERT_FALSE(library_.install(test::shippedFont("LiberationSans-Regular.ttf")).empty());
        font_ = library_.font({"Liberation Sans", 16, false, true});
        ASSERT_TRUE(font_);
    }

    TextLayout layout(std::string_view text, const Rect& rect, uint32_t flags)
    {
        return TextLayout::make(*font_, text, rect, flags);
    }
    // Adds up the advances of the decoded characters, giving a width to compare with the layout's.
    // decodeUtf8 moves pos forward itself, so the loop has no step of its own.
    int advance(std::string_view text)
    {
        int width = 0;
        for (size_t pos = 0; pos < text.size();)
            width += font_->glyph(decodeUtf8(text, pos)).advance;
        return width;
    }
    // The range is in bytes, not characters, and the result is a view into the given text, which
    // must outlive it.
    static std::string_view lineText(std::string_view text, const TextLine& line)
    {
        return text.substr(line.byteBegin, line.byteEnd - line.byteBegin);
    }

    FontLibrary library_;
    std::shared_ptr<RasterFont> font_;
};

TEST_F(TextLayoutTest, OneLineTakesItsAdvancesAndOneLineHeight)
{
    const auto text = layout("Hello, world", {10, 20, 500, 300}, WordBreak);
    ASSERT_EQ(text.lines().size(), 1u);
    // The bounds hug the text: one line of 16 pixels, although the rectangle is 280 high.
    EXPECT_EQ(text.bounds(), (Rect{10, 20, 10 + advance("Hello, world"), 20 + 16}));
    // All 12 characters count, the space included.
    EXPECT_EQ(text.glyphs().size(), 12u);
    EXPECT_EQ(text.glyphs()[0].x, 10);
    EXPECT_EQ(text.glyphs()[0].baseline, 20 + font_->ascent());
    EXPECT_EQ(text.glyphs()[1].x, 10 + font_->glyph(U'H').advance);

    // Empty text has no line at all, unlike a lone line feed, which has two.
    const auto empty = layout("", {10, 20, 500, 300}, WordBreak);
    EXPECT_TRUE(empty.lines().empty());
    EXPECT_EQ(empty.bounds().width(), 0);
    EXPECT_EQ(empty.bounds().height(), 0);
}

TEST_F(TextLayoutTest, LineFeedsBreakLines)
{
    // A line feed at the end opens one more, empty line, so a single feed counts as two lines. A
    // carriage return followed by a line feed is one break.
    const struct {
        const char* text;
        size_t lines;
    } cases[] = {{"one", 1}, {"one\ntwo", 2}, {"one\n", 2}, {"one\n\nthree", 3}, {"\n", 2}, {"one\r\ntwo", 2}};
    for (const auto& c : cases) {
        const auto text = layout(c.text, {0, 0, 2048, 2048}, WordBreak | CalcRect);
        EXPECT_EQ(text.lines().size(), c.lines) << c.text;
        EXPECT_EQ(text.bounds().height(), 16 * static_cast<int>(c.lines)) << c.text;
    }
    const auto two = layout("one\ntwo", {0, 0, 2048, 2048}, WordBreak);
    EXPECT_EQ(lineText("one\ntwo", two.lines()[1]), "two");
    EXPECT_EQ(two.glyphs().size(), 6u);  // the break is not drawn
}

TEST_F(TextLayoutTest, WordsWrapAtTheLastSpaceThatFits)
{
    const std::string text = paragraph;
    for (int width : {60, 150, 301}) {
        const auto laid = layout(text, {5, 0, 5 + width, 1000}, WordBreak);
        ASSERT_GT(laid.lines().size(), 1u) << width;
        // The space at which a line wraps belongs to neither line. Putting one back between the
        // lines must therefore give the original text, which proves that no word was lost or
        // repeated.
        std::string joined;
        for (size_t n = 0; n < laid.lines().size(); ++n) {
            const TextLine& line = laid.lines()[n];
            const std::string_view words = lineText(text, line);
            EXPECT_LE(line.box.width(), width) << words;
            EXPECT_EQ(line.box.width(), advance(words)) << words;
            EXPECT_NE(words.front(), ' ');
            EXPECT_NE(words.back(), ' ');
            // The next word would not have fitted.
            if (n + 1 < laid.lines().size()) {
                const std::string_view next = lineText(text, laid.lines()[n + 1]);
                // When the next line is a single word, find answers npos and substr takes the
                // whole line.
                const std::string_view word = next.substr(0, next.find(' '));
                EXPECT_GT(advance(words) + advance(" ") + advance(word), width) << words << " | " << word;
                EXPECT_EQ(laid.lines()[n + 1].box.top, line.box.bottom);
            }
            joined += (n ? " " : "") + std::string(words);
        }
        EXPECT_EQ(joined, text);
    }
    // Without word breaks the line runs on.
    EXPECT_EQ(layout(text, {0, 0, 60, 1000}, Left).lines().size(), 1u);
}

TEST_F(TextLayoutTest, AWordWiderThanTheRectangleBreaksBetweenCharacters)
{
    const std::string word(40, 'W');
    const auto laid = layout("a " + word, {0, 0, 100, 1000}, WordBreak);
    ASSERT_GE(laid.lines().size(), 3u);
    EXPECT_EQ(lineText("a " + word, laid.lines()[0]), "a");
    size_t glyphs = 0;
    for (const auto& line : laid.lines()) {
        EXPECT_LE(line.box.width(), 100);
        glyphs += line.glyphCount;
    }
    // The letter a and the 40 W make 41; the space swallowed by the break is not counted.
    EXPECT_EQ(glyphs, 41u);
    // Even a rectangle narrower than one character makes progress, a character a line.
    EXPECT_EQ(layout("WWW", {0, 0, 1, 100}, WordBreak).lines().size(), 3u);
}

TEST_F(TextLayoutTest, LinesAreJustifiedAndTheBlockCentredOnRequest)
{
    const Rect rect{100, 50, 400, 250};
    const char* text = "short\na rather longer line";
    for (uint32_t justification : {Left, Center, Right}) {
        const auto laid = layout(text, rect, WordBreak | justification);
        for (const auto& line : laid.lines()) {
            if (justification == Left) {
                EXPECT_EQ(line.box.left, rect.left);
            }
            if (justification == Right) {
                EXPECT_EQ(line.box.right, rect.right);
            }
            if (justification == Center) {
                // An odd remainder cannot be split evenly, so the two sides may differ by one
                // pixel.
                EXPECT_LE(std::abs((line.box.left - rect.left) - (rect.right - line.box.right)), 1);
            }
        }
        EXPECT_EQ(laid.bounds().top, rect.top);
    }
    const auto centred = layout(text, rect, WordBreak | VCenter);
    // Two lines are 32 high in a rectangle of 200, which leaves 84 above and below: the block runs
    // from 134 to 166.
    EXPECT_EQ(centred.bounds().height(), 32);
    EXPECT_LE(std::abs((centred.bounds().top - rect.top) - (rect.bottom - centred.bounds().bottom)), 1);
}

TEST_F(TextLayoutTest, MeasuringAnswersTheDrawnBoxWithoutPlacingGlyphs)
{
    const Rect rect{0, 0, 2048, 2048};
    std::string longText;
    // The text grows until it is wider than three full lines, so wrapping must give at least
    // three.
    while (advance(longText) <= 3 * 2048)
        longText += paragraph;
    for (uint32_t justification : {Left, Center, Right}) {
        const auto measured = layout(longText, rect, WordBreak | CalcRect | justification);
        const auto drawn = layout(longText, rect, WordBreak | justification);
        // Measuring breaks lines just as drawing does but places no glyphs. Only sizes are
        // compared, so the check does not depend on where the measured box sits.
        EXPECT_TRUE(measured.glyphs().empty());
        EXPECT_EQ(measured.bounds().width(), drawn.bounds().width());
        EXPECT_EQ(measured.bounds().height(), drawn.bounds().height());
        EXPECT_LE(measured.bounds().width(), 2048);
        EXPECT_GE(measured.bounds().height(), 3 * 16);
    }
}

TEST_F(TextLayoutTest, BytesThatAreNotUtf8ShowTheReplacementCharacter)
{
    // The literal is split after \xFF because the b would otherwise be read as another hex digit.
    // The last two bytes begin a three-byte character that never ends, and each of them shows its
    // own replacement.
    const auto laid = layout("a\xFF" "b\xC3\xA9\xE2\x82", {0, 0, 500, 100}, WordBreak);
    std::u32string shown;
    for (const auto& glyph : laid.glyphs())
        shown.push_back(glyph.character);
    EXPECT_EQ(shown, (std::u32string{U'a', replacementCharacter, U'b', U'\u00E9', replacementCharacter, replacementCharacter}));
    // The replacement needs a width of its own, or bad bytes would vanish from the line.
    EXPECT_GT(font_->glyph(replacementCharacter).advance, 0);
    // Control characters other than breaks take no room and draw nothing; tabs are spaces.
    EXPECT_EQ(layout("a\x01" "b", {0, 0, 500, 100}, 0).bounds().width(), advance("ab"));
    EXPECT_EQ(layout("a\tb", {0, 0, 500, 100}, 0).bounds().width(), advance("a b"));
}

} // namespace
} // namespace vx::platform
