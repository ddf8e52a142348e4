#include "world/SightUnits.h"

#include "PlaybackFixtures.h"

#include "world/HexState.h"
#include "world/Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vx::HexCoord;
using vx::HexState;
using vx::SightUnits;

namespace {

// Which owners' units a walk asks for; none: every unit.
struct OwnersAsked {
    std::string name;
    std::function<bool(uint32_t)> asked;
};

// The places of the taking within range of the hex, by walking every unit.
std::vector<size_t> nearByWalk(const SightUnits& units, const HexCoord& hex, uint32_t range, const OwnersAsked& owners)
{
    std::vector<size_t> places;
    for (size_t i = 0; i < units.now().size(); ++i) {
        const vx::PlayerSight::Key& key = units.now()[i].key;
        const int distance = HexCoord::distance(key.x, key.y, hex.x, hex.y);
        if (distance >= 0 && static_cast<uint32_t>(distance) <= range && (!owners.asked || owners.asked(key.playerId)))
            places.push_back(i);
    }
    return places;
}

std::vector<size_t> nearByGrid(const SightUnits& units, const HexCoord& hex, uint32_t range, const OwnersAsked& owners)
{
    std::vector<size_t> places;
    const auto visit = [&](size_t place) { places.push_back(place); };
    if (owners.asked)
        units.forEachNearOf(hex.x, hex.y, range, owners.asked, visit);
    else
        units.forEachNear(hex.x, hex.y, range, visit);
    std::sort(places.begin(), places.end());
    return places;
}

// Every question about the units near a hex, of every owner or of some, answers as a walk over every
// unit does.
void expectNearAsWalked(const SightUnits& units, const std::vector<HexCoord>& hexes, const std::string& where)
{
    const std::vector<OwnersAsked> owners = {
        {"every owner", nullptr},
        {"owner 1", [](uint32_t owner) { return owner == 1; }},
        {"all but owner 1", [](uint32_t owner) { return owner != 1; }},
        {"owners 0 and 7", [](uint32_t owner) { return owner == 0 || owner == 7; }},
        {"no owner", [](uint32_t) { return false; }},
    };
    for (const HexCoord& hex : hexes) {
        for (const uint32_t range : {0u, 1u, 2u, 3u, 12u, 200000u, UINT32_MAX}) {
            for (const OwnersAsked& asked : owners) {
                EXPECT_EQ(nearByGrid(units, hex, range, asked), nearByWalk(units, hex, range, asked))
                    << where << ": near " << hex.x << "," << hex.y << " within " << range << ", " << asked.name;
            }
        }
    }
}

} // namespace

// The units near a hex, for units packed together, on hexes below zero, or spread so far apart
// that the grid's squares widen, of one owner or of several; and after units moved one at a time,
// out of the grid and back, or went over to another owner, one the grid knows or a new one: always
// those a walk over every unit finds; so too after many moved at once and the whole list was taken.
TEST(SightUnitsTest, UnitsNearAHexAreThoseAWalkFinds)
{
    struct Layout {
        std::string name;
        std::vector<HexCoord> at;
        // The owner of each unit in turn.
        std::vector<uint32_t> owners;
    };
    const std::vector<Layout> layouts = {
        {"packed", {{4, 4}, {4, 5}, {5, 4}, {5, 5}, {6, 6}, {7, 4}, {3, 3}, {4, 4}}, {1}},
        {"packed, three owners", {{4, 4}, {4, 5}, {5, 4}, {5, 5}, {6, 6}, {7, 4}, {3, 3}, {4, 4}}, {1, 2, 0}},
        {"below zero", {{-1, 3}, {-5, -7}, {0, 0}, {2, -1}, {-3, 2}}, {1, 7}},
        {"far apart", {{0, 0}, {100000, 5}, {3, 90000}, {-70000, -2}, {1, 1}}, {7, 1, 0}},
        {"one", {{9, 9}}, {2}},
    };
    // A crowd, where walks go by the squares rather than over the list, and many owners on a wide
    // field, for whom the grid widens its squares.
    Layout crowd{"crowd", {}, {2, 1, 0, 1}};
    Layout many{"many owners", {}, {}};
    for (int32_t i = 0; i < 80; ++i) {
        crowd.at.push_back({(i * 7) % 12, (i * 3) % 10 - 2});
        many.at.push_back({(i * 37) % 200, (i * 11) % 90});
        many.owners.push_back(static_cast<uint32_t>(i % 30));
    }
    for (const Layout& layout : {layouts[0], layouts[1], layouts[2], layouts[3], layouts[4], crowd, many}) {
        HexState state;
        int32_t id = 1;
        for (const HexCoord& hex : layout.at) {
            const uint32_t owner = layout.owners[static_cast<size_t>(id) % layout.owners.size()];
            state.units.push_back(vx::test::makeUnit(id, owner, hex));
            ++id;
        }
        SightUnits units;
        units.take(state);
        std::vector<HexCoord> asked = layout.at;
        asked.insert(asked.end(), {{2, 2}, {-40, 60}, {100003, 0}, {-100000, -100000}});
        expectNearAsWalked(units, asked, layout.name);

        // Moved one at a time: within the grid, far out of it, and back; now and then over to owner
        // 1 or to one not seen before.
        const std::vector<HexCoord> moves = {{5, 6}, {-300, 400}, {1, 1}, {250000, -3}, {4, 5}};
        size_t step = 0;
        for (const auto& unit : state.units) {
            const HexCoord from = unit->position;
            unit->position = moves[step % moves.size()];
            if (step % 3 == 1)
                unit->playerId = step % 2 == 0 ? 1 : 40 + static_cast<uint32_t>(step);
            ++step;
            units.takeOne(state, unit->id);
            asked.push_back(unit->position);
            // Around both ends of the move, and a few hexes of the layout.
            std::vector<HexCoord> around = {from, unit->position};
            const size_t few = std::min<size_t>(4, layout.at.size());
            around.insert(around.end(), layout.at.begin(), layout.at.begin() + static_cast<std::ptrdiff_t>(few));
            expectNearAsWalked(units, around, layout.name + " after unit " + std::to_string(unit->id) + " moved");
        }
        expectNearAsWalked(units, asked, layout.name + " after every unit moved");

        // Several at once, taken whole: the same list, every other unit moved, some far, one over
        // to owner 7.
        step = 0;
        for (const auto& unit : state.units) {
            if (step % 2 == 0)
                unit->position = HexCoord(unit->position.x + 1, step % 4 == 0 ? unit->position.y - 2 : 3000);
            if (step == 1)
                unit->playerId = 7;
            ++step;
        }
        units.take(state);
        std::vector<HexCoord> now;
        for (const auto& unit : state.units)
            now.push_back(unit->position);
        expectNearAsWalked(units, now, layout.name + " after moves taken whole");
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
