#include "world/HexRegion.h"

#include "support/PlatformGuard.h"
#include "world/OwnFormText.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::HexRegion;

TEST(HexRegionTest, ContainsSearchesTheList)
{
    HexRegion region;
    EXPECT_FALSE(region.contains({0, 0}));
    region.hexes = {{2, 3}, {2, 3}, {-1, 0}};
    EXPECT_TRUE(region.contains({2, 3}));
    EXPECT_TRUE(region.contains({-1, 0}));
    EXPECT_FALSE(region.contains({3, 2}));
}

TEST(HexRegionTest, OwnFormWritesOneVec2iPerHexAndReadsBack)
{
    HexRegion region;
    region.hexes = {{2, 3}, {2, 3}, {-1, 0}};
    const std::string text = vx::test::ownFormText(region);
    EXPECT_EQ(text, "A0\nobject HexRegion\n{\n\thexes = array\n\t{\n\t\thex = vec2i(2, 3);\n\t\thex = vec2i(2, 3);"
                    "\n\t\thex = vec2i(-1, 0);\n\t}\n}");
    HexRegion back;
    back.hexes = {{9, 9}};
    ASSERT_TRUE(vx::test::restoreOwnForm(back, text));
    EXPECT_EQ(back.hexes, region.hexes);

    HexRegion empty;
    const std::string emptyText = vx::test::ownFormText(empty);
    EXPECT_EQ(emptyText, "A0\nobject HexRegion\n{\n\thexes = array\n\t{\n\t}\n}");
    ASSERT_TRUE(vx::test::restoreOwnForm(back, emptyText));
    EXPECT_TRUE(back.hexes.empty());
}

TEST(HexRegionTest, OwnFormRefusesWhatIsNotAnArrayOfHexes)
{
    struct Case {
        const char* name;
        const char* text;
        std::vector<HexCoord> kept;
        const char* trace;
    };
    const Case cases[] = {
        {"not an array", "A0 object HexRegion { hexes = vec2i(1, 2); }", {}, "error reading array start\n"},
        {"end of scope for the array", "A0 object HexRegion { hexes = }", {}, "error reading array start\n"},
        {"other key inside", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2); tile = vec2i(3, 4); } }",
         {{1, 2}}, ""},
        {"bad vector", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2); hex = vec2(3, 4); } }", {{1, 2}},
         "expecting vec2i\n"},
        {"missing terminator", "A0 object HexRegion { hexes = array { hex = vec2i(1, 2) } }", {},
         "terminator not found after vec2i\n"},
    };
    for (const Case& c : cases) {
        vx::test::PlatformGuard guard;
        guard.debugOutput().clear();
        HexRegion region;
        region.hexes = {{7, 7}};
        EXPECT_FALSE(vx::test::restoreOwnForm(region, c.text)) << c.name;
        EXPECT_EQ(region.hexes, c.kept) << c.name;
        EXPECT_EQ(guard.debugOutput().text(), c.trace) << c.name;
    }
}
