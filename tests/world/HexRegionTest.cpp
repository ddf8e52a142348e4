/*
 * Checks a list of hexes through membership lookup and through two text forms: its own, where the
 * array holds bare vec2i entries, and the bound one, where each entry is a nested HexCoord object.
 * Expected texts are spelled out to the tab and newline, so a change in layout fails here as well
 * as a change in content. Restores go into regions that already hold a hex, which shows that old
 * contents are dropped. The last test feeds malformed text and pins down what remains in the list
 * after a failed read.
 */
#include "world/HexRegion.h"

#include "brask/io/PersistableFactory.h"
#include "support/PlatformGuard.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexRegion;
using vx::test::boundDocumentOf;
using vx::test::documentOf;
using vx::test::restoreBoundForm;
using vx::test::restoreOwnForm;

namespace {

HexRegion regionOf(std::vector<HexCoord> hexes)
{
    HexRegion region;
    region.hexes = std::move(hexes);
    return region;
}

} // namespace

TEST(HexRegionTest, ContainsSearchesTheList)
{
    EXPECT_FALSE(HexRegion().contains({0, 0}));
    // The repeated hex and the negative coordinate are deliberate: the lookup must cope with both.
    // Asking for {3, 2} below catches a comparison that ignores which coordinate is which.
    const HexRegion region = regionOf({{2, 3}, {2, 3}, {-1, 0}});
    EXPECT_TRUE(region.contains({2, 3}));
    EXPECT_TRUE(region.contains({-1, 0}));
    EXPECT_FALSE(region.contains({3, 2}));
}

TEST(HexRegionTest, BothFormsKeepOrderAndRepeats)
{
    HexRegion region = regionOf({{2, 3}, {2, 3}, {-1, 0}});
    const std::string own = documentOf(region);
    EXPECT_EQ(own, "A0\nobject HexRegion\n{\n\thexes = array\n\t{\n\t\thex = vec2i(2, 3);\n\t\thex = vec2i(2, 3);"
                   "\n\t\thex = vec2i(-1, 0);\n\t}\n}");
    const std::string bound = boundDocumentOf(region);
    EXPECT_EQ(bound, "A0\nobject HexRegion\n{\n\thexes = array\n\t{"
                     "\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = vec2i(2, 3);\n\t\t}"
                     "\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = vec2i(2, 3);\n\t\t}"
                     "\n\t\tobject HexCoord\n\t\t{\n\t\t\thex = vec2i(-1, 0);\n\t\t}\n\t}\n}");

    // The {9, 9} must be gone afterwards; a restore that appended would leave four hexes instead
    // of three.
    HexRegion fromOwn = regionOf({{9, 9}});
    ASSERT_TRUE(restoreOwnForm(fromOwn, own));
    EXPECT_EQ(fromOwn.hexes, region.hexes);
    HexRegion fromBound = regionOf({{9, 9}});
    ASSERT_TRUE(restoreBoundForm(fromBound, bound));
    EXPECT_EQ(fromBound.hexes, region.hexes);
}

TEST(HexRegionTest, EmptyRegionInBothForms)
{
    HexRegion empty;
    const std::string own = documentOf(empty);
    EXPECT_EQ(own, "A0\nobject HexRegion\n{\n\thexes = array\n\t{\n\t}\n}");
    const std::string bound = boundDocumentOf(empty);
    // Unlike the own form, which writes an empty array, the bound form leaves out the key
    // altogether when there are no hexes.
    EXPECT_EQ(bound, "A0\nobject HexRegion\n{\n}");

    // A restore starts from an empty list, also when the text has no "hexes" at all.
    HexRegion region = regionOf({{1, 1}});
    ASSERT_TRUE(restoreOwnForm(region, own));
    EXPECT_TRUE(region.hexes.empty());
    // Refilled before each restore, since a list left empty by the previous one would pass without
    // proving anything.
    region = regionOf({{1, 1}});
    ASSERT_TRUE(restoreBoundForm(region, bound));
    EXPECT_TRUE(region.hexes.empty());
    region = regionOf({{1, 1}});
    ASSERT_TRUE(restoreOwnForm(region, "A0 object HexRegion;"));
    EXPECT_TRUE(region.hexes.empty());
}

TEST(HexRegionTest, ReadObjectTakesTheFormOfTheDocument)
{
    vx::test::PlatformGuard guard;
    HexRegion region = regionOf({{4, -2}});
    struct Case {
        std::string document;
        // Passed to the reader to choose the form it expects: true goes with the bound document,
        // false with the own one.
        bool bp2;
    };
    for (const Case& c : {Case{documentOf(region), false}, Case{boundDocumentOf(region), true}}) {
        auto reader = vx::test::readerOf(c.document, false, c.bp2);
        std::shared_ptr<HexRegion> read;
        ASSERT_TRUE(vx::PersistableFactory::instance()->readObject(*reader, read)) << c.bp2;
        EXPECT_EQ(read->hexes, region.hexes);
    }
    // Each form is refused where the other belongs.
    auto reader = vx::test::readerOf(documentOf(region), false, true);
    std::shared_ptr<HexRegion> read;
    EXPECT_FALSE(vx::PersistableFactory::instance()->readObject(*reader, read));
}

TEST(HexRegionTest, OwnFormRefusesWhatIsNotAnArrayOfHexes)
{
    struct Case {
        const char* name;
        const char* text;
        // The list after the failure: hexes read completely before the error stay, while the
        // initial {7, 7} never does. With a missing terminator even {1, 2} is not kept, because
        // its entry was not finished.
        std::vector<HexCoord> kept;
        const char* firstTrace;
    };
    const Case cases[] = {
        {"not an array", "A0 object HexRegion { hexes = vec2i(1, 2); }", {}, "error reading array start"},
        {"end of scope for the array", "A0 object HexRegion { hexes = }", {}, "error reading array start"},
        {"other key inside", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2); tile = vec2i(3, 4); } }",
         {{1, 2}}, "error reading data on key hexes"},
        {"bad vector", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2); hex = vec2(3, 4); } }", {{1, 2}},
         "expecting vec2i"},
        {"missing terminator", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2) } }", {},
         "terminator not found after vec2i"},
    };
    for (const Case& c : cases) {
        vx::test::PlatformGuard guard;
        guard.debugOutput().clear();
        HexRegion region = regionOf({{7, 7}});
        EXPECT_FALSE(restoreOwnForm(region, c.text)) << c.name;
        EXPECT_EQ(region.hexes, c.kept) << c.name;
        // Searching backwards from position 0 can only match at the start, so the expected message
        // must be the first one traced; later messages are allowed.
        EXPECT_EQ(guard.debugOutput().text().rfind(c.firstTrace, 0), 0u) << c.name << ": " << guard.debugOutput().text();
    }
}
