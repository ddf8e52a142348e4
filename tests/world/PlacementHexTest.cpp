#include "world/PlacementHex.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::PlacementHex;

TEST(PlacementHexTest, UnitKindsText)
{
    struct Case {
        bool air, ground, infantry, building;
        const char* text;
    };
    const Case cases[] = {
        {false, false, false, false, ""},
        {false, true, true, false, "ground, infantry"},
        {false, false, false, true, "building "},
        {true, true, true, true, "air, ground, infantry, building "},
    };
    for (const Case& c : cases) {
        PlacementHex rules;
        rules.air = c.air;
        rules.ground = c.ground;
        rules.infantry = c.infantry;
        rules.building = c.building;
        EXPECT_EQ(rules.unitKindsText(), c.text);
    }
}

TEST(PlacementHexTest, KeysInOrderAndBack)
{
    vx::test::PlatformGuard guard;
    PlacementHex rules;
    rules.adjacentToFriendly = true;
    rules.infantry = true;
    rules.visibilityRequired = false;
    rules.adjacentDistance = 3;
    const std::string document = vx::test::documentOf(rules);
    EXPECT_EQ(document, "A0\nobject PlacementHex\n{\n"
                        "\tadjacentToFriendly = true;\n\tadjacentToSameFriendly = false;\n\tair = false;\n"
                        "\tground = false;\n\tinfantry = true;\n\tbuilding = false;\n\tstartingRegion = false;\n"
                        "\tfriendlyStartingRegions = false;\n\tdenyEnemyStartingRegion = false;\n"
                        "\tadjacentToPrevious = false;\n\tadjacentDistance = 3;\n\tvisibilityRequired = false;\n}");
    auto reader = vx::test::readerOf(document);
    std::shared_ptr<PlacementHex> back;
    ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, back));
    EXPECT_EQ(vx::test::documentOf(*back), document);

    // Only the low 16 bits of the distance are kept.
    reader = vx::test::readerOf("A0\nobject PlacementHex\n{\n\tadjacentDistance = 65538;\n}");
    ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, back));
    EXPECT_EQ(back->adjacentDistance, 2);
    EXPECT_TRUE(back->visibilityRequired);
}
