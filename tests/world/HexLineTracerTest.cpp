/*
 * Checks line of sight between hexes with a table of small maps, with each pair of hexes on a flat
 * map, and through the life of a tracer from construction to clear. A table case starts from
 * flatMap, marks blocking tiles and heights in its own map and builds a tracer over it. The tracer
 * keeps a list of blocking hexes and lists of hexes by height; rebuild fills them from the map and
 * traceLine works from them, so a change to the map shows only after the next rebuild. Extra hexes
 * go straight to a single trace and block like marked tiles.
 */
#include "world/HexLineTracer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vx::HexCoord;
using vx::HexLineTracer;
using vx::MapHex;

namespace {

// A height for one hex, replacing the 0 that flatMap leaves there.
struct Hex {
    HexCoord at;
    int height;
};

// A flat 9x9 map around the origin; the cases mark blocking tiles and raise hexes.
HexLineTracer::Hexes flatMap()
{
    HexLineTracer::Hexes hexes;
    // The ranges hold the whole diagonal from (-3,-3) to (5,5), while (20,20) lies outside and
    // serves as an end point with no hex.
    for (int x = -3; x <= 5; ++x)
        for (int y = -3; y <= 6; ++y)
            hexes[{x, y}] = MapHex{};
    return hexes;
}

// Blocking tiles are marked in the map before the rebuild, extra hexes are passed to the call
// alone, and clear is the answer expected from traceLine.
struct Case {
    const char* name;
    HexCoord from, to;
    std::vector<HexCoord> blocking;
    std::vector<Hex> heights;
    std::vector<HexCoord> extra;
    bool clear;
};

// A hex blocks by height when it stands above both ends: with ends at 1 and 0, a midpoint at 2
// blocks and one at 1 does not. A line along a shared side is stopped when the hexes on both sides
// of it are obstacles, whether by tile, by extra hex or by height.
const Case cases[] = {
    {"same hex", {0, 0}, {0, 0}, {{0, 0}}, {}, {}, true},
    {"neighbours see each other whatever lies around", {0, 0}, {1, 1},
     {{0, 0}, {1, 1}, {0, 1}, {1, 0}}, {{{0, 1}, 9}, {{1, 0}, 9}}, {{0, 1}}, true},
    {"blocking tile at the midpoint", {0, 0}, {2, 2}, {{1, 1}}, {}, {}, false},
    {"blocking tile at the midpoint, traced the other way", {2, 2}, {0, 0}, {{1, 1}}, {}, {}, false},
    {"blocking end points", {0, 0}, {2, 2}, {{0, 0}, {2, 2}}, {}, {}, true},
    {"blocking tiles beyond both ends", {0, 0}, {2, 2}, {{3, 3}, {-1, -1}, {4, 4}}, {}, {}, true},
    {"blocking tile off the line", {0, 0}, {2, 2}, {{0, 1}, {2, 1}}, {}, {}, true},
    {"extra hex at the midpoint", {0, 0}, {2, 2}, {}, {}, {{1, 1}}, false},
    {"extra hex beyond the end", {0, 0}, {2, 2}, {}, {}, {{3, 3}}, true},
    {"hex higher than both ends", {0, 0}, {2, 2}, {}, {{{1, 1}, 2}, {{0, 0}, 1}}, {}, false},
    {"hex as high as the higher end", {0, 0}, {2, 2}, {}, {{{1, 1}, 1}, {{0, 0}, 1}}, {}, true},
    {"hex as high as the lower end", {0, 0}, {2, 2}, {}, {{{1, 1}, 1}, {{2, 2}, 1}, {{0, 0}, 3}}, {}, true},
    {"high hex beyond the end", {0, 0}, {2, 2}, {}, {{{3, 3}, 5}}, {}, true},
    {"lowered ends under a flat map", {0, 0}, {2, 2}, {}, {{{0, 0}, -1}, {{2, 2}, -1}}, {}, false},
    // From (0,0) to (1,2) the line runs along the side shared by (0,1) and (1,1).
    {"along the side of one obstacle", {0, 0}, {1, 2}, {{1, 1}}, {}, {}, true},
    {"along the side of the other obstacle", {0, 0}, {1, 2}, {{0, 1}}, {}, {}, true},
    {"between two obstacles", {0, 0}, {1, 2}, {{0, 1}, {1, 1}}, {}, {}, false},
    {"between a blocking tile and an extra hex", {1, 2}, {0, 0}, {{0, 1}}, {}, {{1, 1}}, false},
    {"between a blocking tile and a high hex", {0, 0}, {1, 2}, {{1, 1}}, {{{0, 1}, 1}}, {}, false},
    // Vertical line from (0,0) to (-1,1) along the side shared by (0,1) and (-1,0).
    {"along a vertical side", {0, 0}, {-1, 1}, {{0, 1}}, {}, {}, true},
    {"between two obstacles on a vertical side", {-1, 1}, {0, 0}, {{0, 1}}, {}, {{-1, 0}}, false},
    // From (0,0) to (1,5) the line passes through the corner where (0,1), (0,2) and (1,2) meet;
    // it crosses (0,1) and (0,2) but only touches (1,2).
    {"touching one corner", {0, 0}, {1, 5}, {{1, 2}}, {}, {}, false},
    {"crossing near the corner", {0, 0}, {1, 5}, {{0, 2}}, {}, {}, false},
    {"clear beside the corner", {0, 0}, {1, 5}, {{2, 2}, {-1, 1}, {1, 1}}, {}, {}, true},
    {"long diagonal past obstacles", {-3, -3}, {5, 5}, {{0, 1}, {2, 1}, {-2, -1}}, {}, {}, true},
    {"long diagonal through one", {-3, -3}, {5, 5}, {{0, 1}, {4, 4}}, {}, {}, false},
    {"end point not on the map counts as height 0", {0, 0}, {20, 20}, {}, {{{5, 5}, 1}}, {}, false},
};

} // namespace

TEST(HexLineTracerTest, TracesTheListedCases)
{
    for (const Case& c : cases) {
        HexLineTracer::Hexes hexes = flatMap();
        for (const HexCoord& b : c.blocking)
            hexes[b].blocksLos = true;
        // Sets the height alone, so a hex marked above keeps its flag: in the second case (0,1)
        // both blocks and stands 9 high.
        for (const Hex& h : c.heights)
            hexes[h.at].height = h.height;
        HexLineTracer tracer(hexes);
        tracer.rebuild();
        EXPECT_EQ(tracer.traceLine(c.from, c.to, c.extra), c.clear) << c.name;
        // The result does not depend on the order of the obstacles or on repeats.
        std::vector<HexCoord> twice(c.extra.rbegin(), c.extra.rend());
        // Blocking tiles now count twice, once from the rebuilt list and once as extras, and the
        // answer must stay the same.
        twice.insert(twice.end(), c.blocking.begin(), c.blocking.end());
        EXPECT_EQ(tracer.traceLine(c.from, c.to, twice), c.clear) << c.name << " (reordered)";
    }
}

TEST(HexLineTracerTest, FlatMapWithoutObstaclesSeesEverywhere)
{
    const HexLineTracer::Hexes hexes = flatMap();
    HexLineTracer tracer(hexes);
    tracer.rebuild();
    // 90 hexes give 8100 ordered pairs, a hex paired with itself included. ASSERT ends the test at
    // the first pair that fails instead of reporting thousands.
    for (const auto& [a, ha] : hexes)
        for (const auto& [b, hb] : hexes)
            ASSERT_TRUE(tracer.traceLine(a, b, {})) << a.x << "," << a.y << " " << b.x << "," << b.y;
}

TEST(HexLineTracerTest, RebuildFollowsTheHexesAndClearEmpties)
{
    HexLineTracer::Hexes hexes = flatMap();
    HexLineTracer tracer(hexes);
    EXPECT_TRUE(tracer.traceLine({0, 0}, {2, 2}, {})); // not rebuilt yet: nothing blocks

    hexes[{2, 0}].blocksLos = true;
    hexes[{1, 1}].blocksLos = true;
    hexes[{1, 1}].height = 3;
    hexes[{0, 4}].height = -2;
    tracer.rebuild();
    // Marked as (2,0) and then (1,1), but listed by x and then y.
    EXPECT_EQ(tracer.blockingHexes(), (std::vector<HexCoord>{{1, 1}, {2, 0}}));
    ASSERT_EQ(tracer.hexesByHeight().size(), 3u);
    EXPECT_EQ(tracer.hexesByHeight().at(3), (std::vector<HexCoord>{{1, 1}}));
    EXPECT_EQ(tracer.hexesByHeight().at(-2), (std::vector<HexCoord>{{0, 4}}));
    // Two of the 90 hexes moved to heights 3 and -2, which leaves 88 at height 0.
    EXPECT_EQ(tracer.hexesByHeight().at(0).size(), hexes.size() - 2);
    EXPECT_FALSE(tracer.traceLine({0, 0}, {2, 2}, {}));

    // A copy (of a copied map) keeps the lists until it is bound to its own hexes and rebuilt.
    HexLineTracer::Hexes copy = hexes;
    copy[{1, 1}] = MapHex{};
    copy[{2, 0}] = MapHex{};
    HexLineTracer copied(tracer);
    EXPECT_EQ(copied.blockingHexes(), tracer.blockingHexes());
    EXPECT_FALSE(copied.traceLine({0, 0}, {2, 2}, {}));
    copied.bind(copy);
    copied.rebuild();
    EXPECT_TRUE(copied.blockingHexes().empty());
    EXPECT_TRUE(copied.traceLine({0, 0}, {2, 2}, {}));
    // The rebuild of the copy must leave the lists of the original alone.
    EXPECT_FALSE(tracer.traceLine({0, 0}, {2, 2}, {}));

    tracer.clear();
    EXPECT_TRUE(tracer.blockingHexes().empty());
    EXPECT_TRUE(tracer.hexesByHeight().empty());
    // The map still marks (1,1) as blocking; the line is clear because the lists are empty.
    EXPECT_TRUE(tracer.traceLine({0, 0}, {2, 2}, {}));
}
