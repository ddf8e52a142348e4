/*
 * Installs real font files into a FontLibrary and checks which face a request gets and what its
 * glyphs look like. Each test makes its own library, since installed families and collected
 * problems stay in it. The usual path is install, then font with a family, height and style, then
 * glyph on the result, with takeProblems showing what was reported on the way. Pixels are judged
 * by their summed coverage and not against stored images, so the checks hold for any reasonable
 * rasterizing.
 */
#include "platform/graphics/FontLibrary.h"

#include "ShippedFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace vx::platform {
namespace {

using test::shippedFont;

// Sums the coverage of all the glyph's pixels; zero means nothing was drawn. The starting value is
// an int, so the bytes are added as ints and do not wrap at 255.
int ink(RasterFont& font, char32_t character)
{
    const Glyph& glyph = font.glyph(character);
    return std::accumulate(glyph.coverage.begin(), glyph.coverage.end(), 0);
}

// The family comes from the data inside the file and not from its name: carbon.ttf installs as
// DejaVu Sans Mono.
TEST(FontLibraryTest, InstallsTheShippedFilesUnderTheFamiliesTheyState)
{
    // DejaVuSans.ttf and gunplay.ttf both state DejaVu Sans, so the second joins a family that is
    // already there, and install must still return its name.
    const struct {
        const char* file;
        const char* family;
    } files[] = {
        {"carbon.ttf", "DejaVu Sans Mono"},
        {"DejaVuSans.ttf", "DejaVu Sans"},
        {"gunplay.ttf", "DejaVu Sans"},
        {"9SALERNO.ttf", "DejaVu Serif"},
        {"Godzilla.ttf", "Liberation Serif"},
        {"bookserif.otf", "URW Bookman"},
        {"LiberationSans-Regular.ttf", "Liberation Sans"},
    };
    FontLibrary library;
    for (const auto& f : files) {
        const auto bytes = shippedFont(f.file);
        ASSERT_FALSE(bytes.empty()) << f.file;
        EXPECT_EQ(library.install(bytes), std::vector<std::string>{f.family}) << f.file;
        EXPECT_TRUE(library.hasFamily(f.family));
        // A request is the family, the height in pixels, whether bold, and whether edges are
        // smoothed.
        auto font = library.font({f.family, 16, false, true});
        ASSERT_TRUE(font) << f.family;
        EXPECT_EQ(font->family(), f.family);
        EXPECT_EQ(font->lineHeight(), 16);
        EXPECT_GT(ink(*font, U'H'), 0) << f.family;
    }
    // No request above was met by a substitute, as that would have been reported.
    EXPECT_TRUE(library.takeProblems().empty());
}

// Runs the same steps with both forms of install. A weak pointer tells afterwards whether the
// library still holds the caller's bytes.
TEST(FontLibraryTest, LentBytesStayWithTheirOwnerAndCopiedOnesWithTheLibrary)
{
    for (const bool lend : {false, true}) {
        SCOPED_TRACE(lend ? "lent" : "copied");
        FontLibrary library;
        std::weak_ptr<const std::vector<uint8_t>> watched;
        {
            // The only strong owner outside the library; it goes at the end of this block, before
            // the font is asked for.
            auto bytes = std::make_shared<const std::vector<uint8_t>>(shippedFont("DejaVuSans.ttf"));
            ASSERT_FALSE(bytes->empty());
            // Watches the bytes without keeping them alive, so expired() depends on the library
            // alone.
            watched = bytes;
            EXPECT_EQ(lend ? library.install(*bytes, bytes) : library.install(*bytes),
                      std::vector<std::string>{"DejaVu Sans"});
        }
        // The owner of lent bytes is kept, as fonts are made from them later; a copy needs none.
        EXPECT_EQ(!watched.expired(), lend);
        // By now a copied install has lost the caller's vector, so a glyph with ink shows that the
        // library reads from bytes it keeps itself.
        auto font = library.font({"DejaVu Sans", 20, false, true});
        ASSERT_TRUE(font);
        EXPECT_GT(ink(*font, U'W'), 0);
    }
}

// Three kinds of bad input: bytes of no format, no bytes at all, and a real font cut short. Each
// yields an empty list of families.
TEST(FontLibraryTest, RefusesWhatIsNotAFontFile)
{
    FontLibrary library;
    const std::vector<uint8_t> garbage(1000, 0x5A);
    EXPECT_TRUE(library.install(garbage).empty());
    EXPECT_TRUE(library.install({}).empty());
    auto cut = shippedFont("carbon.ttf");
    // Keeps the true beginning of the file but drops nearly all of its data, so recognizing the
    // start is not enough to accept it.
    cut.resize(64);
    EXPECT_TRUE(library.install(cut).empty());
    EXPECT_FALSE(library.hasFamily("DejaVu Sans Mono"));
}

TEST(FontLibraryTest, UnknownFacesFallBackToTheShippedSansReportedOncePerName)
{
    FontLibrary library;
    test::useShippedFallback(library);
    // Naming a fallback does not install it; that waits until a request needs it, as the same
    // check after the Arial request shows.
    EXPECT_FALSE(library.hasFamily(FontLibrary::fallbackFamily));

    auto arial = library.font({"Arial", 12, false, true});
    ASSERT_TRUE(arial);
    EXPECT_EQ(arial->family(), "Liberation Sans");
    EXPECT_TRUE(library.hasFamily(FontLibrary::fallbackFamily));
    // Another height and weight of a name already reported adds no second problem.
    EXPECT_TRUE(library.font({"Arial", 20, true, true}));
    EXPECT_TRUE(library.font({"Tahoma", 12, false, true}));
    EXPECT_TRUE(library.font({"Tahoma", 12, false, true}));
    const auto problems = library.takeProblems();
    // Four requests but two names, Arial and Tahoma, listed in the order they were first asked
    // for.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Arial\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"Tahoma\""), std::string::npos);

    // Face names match whatever their letter case, as definitions were written by hand.
    EXPECT_EQ(library.font({"liberation SANS", 12, false, true})->family(), "Liberation Sans");
    // Taking the problems above emptied the list, so this sees only what the differently cased
    // name caused: nothing.
    EXPECT_TRUE(library.takeProblems().empty());
}

// The fallback is a substitute only when another name was asked for; under its own name it is the
// right answer and no problem.
TEST(FontLibraryTest, TheFallbackAskedForByNameIsInstalledWithoutAReport)
{
    FontLibrary library;
    test::useShippedFallback(library);
    auto font = library.font({FontLibrary::fallbackFamily, 12, false, true});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->family(), FontLibrary::fallbackFamily);
    EXPECT_TRUE(library.takeProblems().empty());
}

TEST(FontLibraryTest, WithoutTheFallbackUnknownFacesHaveNoFont)
{
    // No fallback is set up here, unlike in the two tests before, so an unknown name ends in an
    // empty result.
    FontLibrary library;
    EXPECT_FALSE(library.font({"Arial", 12, false, true}));
    EXPECT_FALSE(library.font({"Arial", 12, false, true}));
    const auto problems = library.takeProblems();
    ASSERT_EQ(problems.size(), 2u);  // the name, then the fallback, each once
    EXPECT_NE(problems[1].find(FontLibrary::fallbackFile), std::string::npos);
}

// Covers a family with only a regular file, where bold must be made by thickening, and families
// with only a bold file, which is used as it is.
TEST(FontLibraryTest, BoldTakesTheFamilysBoldFaceElseEmboldens)
{
    FontLibrary library;
    library.install(shippedFont("LiberationSans-Regular.ttf"));
    library.install(shippedFont("gunplay.ttf"));  // DejaVu Sans, bold file only

    auto plain = library.font({"Liberation Sans", 24, false, true});
    auto bold = library.font({"Liberation Sans", 24, true, true});
    ASSERT_TRUE(plain && bold);
    EXPECT_FALSE(plain->emboldened());
    EXPECT_TRUE(bold->emboldened());
    // Asks for over a tenth more ink: from a plain sum of 1000 the bold one must exceed 1100.
    // Multiplying first keeps the integer division from losing the tenth.
    EXPECT_GT(ink(*bold, U'H'), ink(*plain, U'H') * 11 / 10);

    auto dejaVuBold = library.font({"DejaVu Sans", 24, true, true});
    auto dejaVuPlain = library.font({"DejaVu Sans", 24, false, true});
    ASSERT_TRUE(dejaVuBold && dejaVuPlain);
    EXPECT_FALSE(dejaVuBold->emboldened());
    EXPECT_FALSE(dejaVuPlain->emboldened());  // the one weight there is

    // Once a bold file of the family is there, bold requests take it.
    library.install(shippedFont("Godzilla.ttf"));
    auto serifBold = library.font({"Liberation Serif", 24, true, true});
    ASSERT_TRUE(serifBold);
    EXPECT_FALSE(serifBold->emboldened());
}

TEST(FontLibraryTest, FontsAreSizedByCellAndCacheTheirGlyphs)
{
    FontLibrary library;
    library.install(shippedFont("LiberationSans-Regular.ttf"));
    // Heights run from above zero to maxPixelHeight inclusive; zero, a negative and one past the
    // limit give no font.
    EXPECT_FALSE(library.font({"Liberation Sans", 0, false, true}));
    EXPECT_FALSE(library.font({"Liberation Sans", -12, false, true}));
    EXPECT_FALSE(library.font({"Liberation Sans", FontLibrary::maxPixelHeight + 1, false, true}));
    // Three reports for one family: a bad height is not folded into one report per name as an
    // unknown face is.
    EXPECT_EQ(library.takeProblems().size(), 3u);
    EXPECT_TRUE(library.font({"Liberation Sans", FontLibrary::maxPixelHeight, false, true}));
    for (int height : {8, 12, 16, 24, 48}) {
        auto font = library.font({"Liberation Sans", height, false, true});
        ASSERT_TRUE(font);
        EXPECT_EQ(font->lineHeight(), height);
        EXPECT_GT(font->ascent(), font->descent());
        const Glyph& h = font->glyph(U'H');
        // The top of a capital must stay within the ascent, or it would rise out of its line.
        EXPECT_LE(h.top, font->ascent());
        EXPECT_GT(h.advance, 0);
        // The same address shows that the glyph is kept and not made again. The euro sign below
        // repeats this for a character outside Latin-1.
        EXPECT_EQ(&font->glyph(U'H'), &h);
        const Glyph& euro = font->glyph(U'\u20AC');
        EXPECT_EQ(&font->glyph(U'\u20AC'), &euro);
    }
}

// Asks for the same face and height twice, differing only in the smoothing flag, so one must not
// be handed out for the other.
TEST(FontLibraryTest, AliasedFontsHaveOnlyFullOrNoCoverage)
{
    FontLibrary library;
    library.install(shippedFont("LiberationSans-Regular.ttf"));
    auto smooth = library.font({"Liberation Sans", 16, false, true});
    auto sharp = library.font({"Liberation Sans", 16, false, false});
    ASSERT_TRUE(smooth && sharp);
    // Counts the pixels that are partly covered, neither 0 nor 255.
    const auto grey = [](const Glyph& g) {
        return std::count_if(g.coverage.begin(), g.coverage.end(), [](uint8_t c) { return c != 0 && c != 255; });
    };
    // The curves of an O cross pixels at every slant, so a smoothed one must have partly covered
    // pixels.
    EXPECT_GT(grey(smooth->glyph(U'O')), 0);
    EXPECT_EQ(grey(sharp->glyph(U'O')), 0);
    // A blank glyph would also have no grey pixels, so the check above means something only if
    // there is ink.
    EXPECT_GT(ink(*sharp, U'O'), 0);
}

} // namespace
} // namespace vx::platform
