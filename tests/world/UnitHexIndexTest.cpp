#include "world/UnitHexIndex.h"

#include <gtest/gtest.h>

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

void expectLikeScan(const UnitHexIndex& index, const Unit::Units& units)
{
    for (int32_t x = -2; x <= 11; ++x) {
        for (int32_t y = -2; y <= 9; ++y) {
            for (int32_t radius : {0, 1, 3, 20}) {
                EXPECT_EQ(idsWithin(index, HexCoord(x, y), radius), scanWithin(units, HexCoord(x, y), radius))
                    << "at " << x << "," << y << " radius " << radius;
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
