#include "world/UnitHexIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using vx::HexCoord;
using vx::Unit;
using vx::UnitHexIndex;

namespace {

std::shared_ptr<Unit> unitAt(int32_t id, int32_t x, int32_t y)
{
    auto unit = std::make_shared<Unit>();
    unit->id = id;
    unit->position = HexCoord(x, y);
    return unit;
}

std::vector<int32_t> idsWithin(const UnitHexIndex& index, const HexCoord& centre, int32_t radius)
{
    std::vector<std::shared_ptr<Unit>> found;
    index.within(centre, radius, found);
    std::vector<int32_t> ids;
    for (const auto& unit : found)
        ids.push_back(unit->id);
    return ids;
}

// Every question against a scan of the list: the units within the radius, in list order.
std::vector<int32_t> scanWithin(const Unit::Units& units, const HexCoord& centre, int32_t radius)
{
    std::vector<int32_t> ids;
    for (const auto& unit : units)
        if (HexCoord::distance(centre, unit->position) <= radius)
            ids.push_back(unit->id);
    return ids;
}

// The units selectWithin keeps when it keeps those of an odd id, each judged once.
std::vector<int32_t> oddIdsWithin(const UnitHexIndex& index, const HexCoord& centre, int32_t radius)
{
    std::vector<std::shared_ptr<Unit>> kept;
    std::vector<int32_t> judged;
    index.selectWithin(
        centre, radius,
        [&judged](const std::shared_ptr<Unit>& unit) {
            judged.push_back(unit->id);
            return unit->id % 2 != 0;
        },
        kept);
    std::sort(judged.begin(), judged.end());
    EXPECT_EQ(std::adjacent_find(judged.begin(), judged.end()), judged.end()) << "a unit judged twice";
    std::vector<int32_t> ids;
    for (const auto& unit : kept)
        ids.push_back(unit->id);
    return ids;
}

void expectLikeScan(const UnitHexIndex& index, const Unit::Units& units)
{
    for (int32_t x = -2; x <= 11; ++x) {
        for (int32_t y = -2; y <= 9; ++y) {
            for (int32_t radius : {0, 1, 3, 20}) {
                const std::vector<int32_t> scanned = scanWithin(units, HexCoord(x, y), radius);
                EXPECT_EQ(idsWithin(index, HexCoord(x, y), radius), scanned)
                    << "at " << x << "," << y << " radius " << radius;
                std::vector<int32_t> odd;
                std::copy_if(scanned.begin(), scanned.end(), std::back_inserter(odd), [](int32_t id) { return id % 2 != 0; });
                EXPECT_EQ(oddIdsWithin(index, HexCoord(x, y), radius), odd)
                    << "kept at " << x << "," << y << " radius " << radius;
            }
        }
    }
}

} // namespace

// Units on the array, off it and sharing hexes answer as a scan of the list does, through moves,
// additions, removals and a change the index was not told of.
TEST(UnitHexIndex, AnswersAsAScanOfTheListThroughChanges)
{
    Unit::Units units{unitAt(5, 3, 3), unitAt(2, 3, 3), unitAt(9, 0, 0), unitAt(4, 9, 7),
                      unitAt(7, -3, 2), unitAt(1, 4, 5), unitAt(3, 12, 1)};
    UnitHexIndex index;
    index.build(units, HexCoord(0, 0), HexCoord(9, 7));
    expectLikeScan(index, units);

    // The first unit of a shared hex moves away and comes back: it is first there again.
    auto first = units.front();
    first->position = HexCoord(6, 6);
    index.moved(*first, HexCoord(3, 3));
    expectLikeScan(index, units);
    first->position = HexCoord(3, 3);
    index.moved(*first, HexCoord(6, 6));
    expectLikeScan(index, units);
    std::vector<int32_t> onHex;
    index.forEachAt(HexCoord(3, 3), [&](const std::shared_ptr<Unit>& unit) {
        onHex.push_back(unit->id);
        return true;
    });
    EXPECT_EQ(onHex, (std::vector<int32_t>{5, 2}));

    // A unit moves off the array.
    auto off = *std::next(units.begin(), 5);
    off->position = HexCoord(20, 20);
    index.moved(*off, HexCoord(4, 5));
    expectLikeScan(index, units);

    units.push_back(unitAt(8, 3, 3));
    index.added(units.back());
    expectLikeScan(index, units);
    index.removed(**std::next(units.begin(), 1));
    units.erase(std::next(units.begin(), 1));
    expectLikeScan(index, units);

    // Told nothing: a unit put in the middle of the list changes its length.
    units.insert(std::next(units.begin(), 2), unitAt(6, 2, 2));
    expectLikeScan(index, units);
    // Told only that the list changed.
    units.splice(units.begin(), units, std::prev(units.end()));
    index.invalidate();
    expectLikeScan(index, units);
}

// Whether a moving unit need look for pursuers: only once a unit of the list pursued, as the index
// found it built, was told of an added unit or was told of a pursuit.
TEST(UnitHexIndex, KnowsWhetherAnyUnitMayPursue)
{
    Unit::Units units{unitAt(1, 1, 1), unitAt(2, 2, 2)};
    UnitHexIndex index;
    index.build(units, HexCoord(0, 0), HexCoord(5, 5));
    EXPECT_FALSE(index.mayHavePursuers());
    index.pursuitBegun();
    EXPECT_TRUE(index.mayHavePursuers());

    // Built again (a change it was not told of) over units none of which pursues.
    index.invalidate();
    EXPECT_FALSE(index.mayHavePursuers());
    auto hunter = unitAt(3, 3, 3);
    hunter->movement = vx::MovementMode::Pursuit;
    units.push_back(hunter);
    index.added(hunter);
    EXPECT_TRUE(index.mayHavePursuers());

    // A pursuer already in the list when it is built.
    UnitHexIndex fresh;
    fresh.build(units, HexCoord(0, 0), HexCoord(5, 5));
    EXPECT_TRUE(fresh.mayHavePursuers());
    // A pursuer put in the list without a word: the changed length builds it again.
    units.pop_back();
    fresh.invalidate();
    EXPECT_FALSE(fresh.mayHavePursuers());
    units.push_back(hunter);
    EXPECT_TRUE(fresh.mayHavePursuers());
}
