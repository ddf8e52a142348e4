#include "world/SightUnits.h"

#include "PlaybackFixtures.h"

#include "world/HexState.h"
#include "world/Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using vx::HexCoord;
using vx::HexState;
using vx::SightUnits;

namespace {

// The places of the taking within range of the hex, by walking every unit.
std::vector<size_t> nearByWalk(const SightUnits& units, const HexCoord& hex, uint32_t range)
{
    std::vector<size_t> places;
    for (size_t i = 0; i < units.now().size(); ++i) {
        const vx::PlayerSight::Key& key = units.now()[i].key;
        const int distance = HexCoord::distance(key.x, key.y, hex.x, hex.y);
        if (distance >= 0 && static_cast<uint32_t>(distance) <= range)
            places.push_back(i);
    }
    return places;
}

std::vector<size_t> nearByGrid(const SightUnits& units, const HexCoord& hex, uint32_t range)
{
    std::vector<size_t> places;
    units.forEachNear(hex.x, hex.y, range, [&](size_t place) { places.push_back(place); });
    std::sort(places.begin(), places.end());
    return places;
}

// Every question about the units near a hex answers as a walk over every unit does.
void expectNearAsWalked(const SightUnits& units, const std::vector<HexCoord>& hexes, const std::string& where)
{
    for (const HexCoord& hex : hexes) {
        for (const uint32_t range : {0u, 1u, 3u, 12u, 200000u, UINT32_MAX}) {
            EXPECT_EQ(nearByGrid(units, hex, range), nearByWalk(units, hex, range))
                << where << ": near " << hex.x << "," << hex.y << " within " << range;
        }
    }
}

} // namespace

// The units near a hex, for units packed together, on hexes below zero, or spread so far apart
// that the grid's squares widen; and after units moved one at a time, out of the grid and back:
// always those a walk over every unit finds.
TEST(SightUnitsTest, UnitsNearAHexAreThoseAWalkFinds)
{
    struct Layout {
        std::string name;
        std::vector<HexCoord> at;
    };
    const std::vector<Layout> layouts = {
        {"packed", {{4, 4}, {4, 5}, {5, 4}, {5, 5}, {6, 6}, {7, 4}, {3, 3}, {4, 4}}},
        {"below zero", {{-1, 3}, {-5, -7}, {0, 0}, {2, -1}, {-3, 2}}},
        {"far apart", {{0, 0}, {100000, 5}, {3, 90000}, {-70000, -2}, {1, 1}}},
        {"one", {{9, 9}}},
    };
    for (const Layout& layout : layouts) {
        HexState state;
        int32_t id = 1;
        for (const HexCoord& hex : layout.at)
            state.units.push_back(vx::test::makeUnit(id++, 1, hex));
        SightUnits units;
        units.take(state);
        std::vector<HexCoord> asked = layout.at;
        asked.insert(asked.end(), {{2, 2}, {-40, 60}, {100003, 0}, {-100000, -100000}});
        expectNearAsWalked(units, asked, layout.name);

        // Moved one at a time: within the grid, far out of it, and back.
        const std::vector<HexCoord> moves = {{5, 6}, {-300, 400}, {1, 1}, {250000, -3}};
        size_t step = 0;
        for (const auto& unit : state.units) {
            unit->position = moves[step++ % moves.size()];
            units.takeOne(state, unit->id);
            asked.push_back(unit->position);
            expectNearAsWalked(units, asked, layout.name + " after unit " + std::to_string(unit->id) + " moved");
        }
    }
}

// A unit is found by its id in the taking while the ids are unique (the first question after a whole
// taking may be left to the list, which answers one as cheaply); with two units under one id only the
// list can tell which comes first, and the taking does not answer.
TEST(SightUnitsTest, UnitsAreFoundByIdOnlyWhileIdsAreUnique)
{
    HexState state;
    state.units.push_back(vx::test::makeUnit(4, 1, {1, 1}));
    state.units.push_back(vx::test::makeUnit(9, 2, {2, 1}));
    SightUnits units;
    std::shared_ptr<vx::Unit> found;
    const auto ask = [&](int32_t id) { return units.findUnit(id, found) || units.findUnit(id, found); };
    units.take(state);
    ASSERT_TRUE(ask(9));
    EXPECT_EQ(found, state.units.back());
    ASSERT_TRUE(ask(5));
    EXPECT_FALSE(found);

    // A unit added under an id already taken: the next whole taking knows it cannot tell.
    state.units.push_back(vx::test::makeUnit(4, 2, {3, 1}));
    units.take(state);
    EXPECT_FALSE(ask(4));
    EXPECT_FALSE(units.uniqueIds());
    size_t place = 0;
    EXPECT_FALSE(units.placeOf(9, place));

    // The first of the two gone, the ids are unique again and the second is found.
    state.units.pop_front();
    units.take(state);
    ASSERT_TRUE(ask(4));
    EXPECT_EQ(found, state.units.back());
    ASSERT_TRUE(units.placeOf(4, place));
    EXPECT_EQ(place, 1u);

    // Ids far apart are found all the same.
    state.units.push_back(vx::test::makeUnit(2000000, 1, {5, 5}));
    state.units.push_back(vx::test::makeUnit(-3, 1, {6, 5}));
    units.take(state);
    ASSERT_TRUE(ask(2000000));
    EXPECT_EQ(found->id, 2000000);
    ASSERT_TRUE(ask(-3));
    EXPECT_EQ(found->id, -3);
    ASSERT_TRUE(ask(4));
    EXPECT_EQ(found->id, 4);
}
