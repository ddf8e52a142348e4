#include "support/TestMaps.h"

#include "world/HexMap.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using vx::HexCoord;
using vx::HexMap;
using vx::TerrainType;

namespace {

struct Step {
    bool ok = false;
    TerrainType terrain = TerrainType::Crater; // a kind no step of these maps gives
    int32_t heightDiff = -12345;
    bool operator==(const Step&) const = default;
};

Step stepOf(const HexMap& map, const HexCoord& from, const HexCoord& to)
{
    Step step;
    step.ok = map.stepTerrain(from, to, step.terrain, step.heightDiff);
    return step;
}

// Every step from every hex of a frame one hex wider than the map to each of its neighbours and to
// a hex two away: the answers while the terrain is fixed are the map's own, whatever they left in
// the outputs.
void expectFixedAnswersAsTheMap(const HexMap& map, int32_t width, int32_t height)
{
    std::vector<Step> plain;
    const auto each = [&](const auto& visit) {
        for (int32_t x = -1; x <= width; ++x) {
            for (int32_t y = -1; y <= height; ++y) {
                const HexCoord from(x, y);
                for (int d = 0; d < HexCoord::directionCount; ++d)
                    visit(from, from.neighbour(d));
                visit(from, HexCoord(x + 2, y));
            }
        }
    };
    each([&](const HexCoord& from, const HexCoord& to) { plain.push_back(stepOf(map, from, to)); });
    const HexMap::FixedTerrain fixed(map);
    size_t i = 0;
    each([&](const HexCoord& from, const HexCoord& to) {
        EXPECT_EQ(stepOf(map, from, to), plain[i]) << "(" << from.x << "," << from.y << ") to (" << to.x << "," << to.y << ")";
        ++i;
    });
}

} // namespace

// Turned tiles, heights up to the int range's ends, a tile missing from the tile set and hexes
// missing from the rectangle.
TEST(HexStepTable, AnswersAsTheMapItself)
{
    auto map = vx::test::fieldMap(7, 6);
    vx::test::setHex(*map, {2, 2}, "shore", 5);
    map->hexes.at({2, 2}).orientation = 4;
    vx::test::setHex(*map, {3, 2}, "road", -3);
    vx::test::setHex(*map, {4, 4}, "shore", INT32_MAX);
    map->hexes.at({4, 4}).orientation = 13;
    vx::test::setHex(*map, {4, 5}, "wall", INT32_MIN);
    vx::test::setHex(*map, {5, 1}, "unknown tile", 2);
    map->hexes.erase({1, 4});
    map->hexes.erase({6, 0});
    expectFixedAnswersAsTheMap(*map, 7, 6);
}

// A tile turned by any number of steps, negative ones and those at the int range's ends included,
// gives each side the terrain the map gives it.
TEST(HexStepTable, AnswersAsTheMapForEveryTurnOfATile)
{
    const std::vector<int32_t> orientations{0, 1, 5, 6, 7, 11, -1, -5, -6, -7, -12, INT32_MAX, INT32_MIN,
                                            INT32_MAX - 3, INT32_MIN + 2, 2};
    auto map = vx::test::fieldMap(4, 4);
    size_t i = 0;
    for (int32_t x = 0; x < 4; ++x) {
        for (int32_t y = 0; y < 4; ++y) {
            vx::test::setHex(*map, {x, y}, "shore", x - y);
            map->hexes.at({x, y}).orientation = orientations[i++];
        }
    }
    expectFixedAnswersAsTheMap(*map, 4, 4);
}

TEST(HexStepTable, AnswersAsTheMapWithoutTileSet)
{
    auto map = vx::test::fieldMap(4, 4);
    vx::test::setHex(*map, {1, 1}, "grass", 3);
    map->tileSet.reset();
    expectFixedAnswersAsTheMap(*map, 4, 4);
}

// A scattered map keeps its own look-ups; scopes nest, and the last one gone leaves the map
// answering from its hexes again, changes included.
TEST(HexStepTable, ScatteredMapsAndNestedScopes)
{
    auto scattered = vx::test::fieldMap(2, 2);
    scattered->hexes[HexCoord(5000, 5000)] = scattered->hexes.at({0, 0});
    expectFixedAnswersAsTheMap(*scattered, 2, 2);

    auto map = vx::test::fieldMap(3, 3);
    {
        const HexMap::FixedTerrain outer(*map);
        {
            const HexMap::FixedTerrain inner(*map);
        }
        EXPECT_EQ(stepOf(*map, {0, 0}, {1, 0}).heightDiff, 0);
    }
    vx::test::setHex(*map, {1, 0}, "water", 4);
    const Step step = stepOf(*map, {0, 0}, {1, 0});
    EXPECT_TRUE(step.ok);
    EXPECT_EQ(step.terrain, TerrainType::Water);
    EXPECT_EQ(step.heightDiff, 4);
}
