#pragma once

#include "world/HexCoord.h"
#include "world/PlayerSight.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vx {

class HexState;

// The units of a state with what their sight depends on, taken after each event of a replay for
// every player's sight (PlayerSight::update), with what changed since the taking before. Most
// events move one unit: that unit alone is taken again, not the whole list.
class SightUnits {
public:
    // Every unit afresh.
    void take(const HexState& state);
    // After an event that may have changed the unit unitId and nothing else: neither the list
    // nor another unit. The whole list is taken when the unit cannot be told apart by its id.
    void takeOne(const HexState& state, int32_t unitId);

    // The taking before the last one, and the last one.
    const std::vector<PlayerSight::Entry>& before() const { return before_; }
    const std::vector<PlayerSight::Entry>& now() const { return now_; }
    const PlayerSight::Changes& changes() const { return changes_; }
    // At least the sight range of every unit of now().
    uint32_t widestSight() const { return widestSight_; }
    // Visits the place in now() of every unit within range of the hex (x, y), each once, in no
    // particular order.
    template <typename Visit>
    void forEachNear(int32_t x, int32_t y, uint32_t range, Visit visit) const
    {
        if (gridStale_)
            buildGrid();
        const auto near = [&](const std::vector<uint32_t>& places) {
            for (const uint32_t i : places) {
                const PlayerSight::Key& key = now_[i].key;
                if (static_cast<uint32_t>(HexCoord::distance(key.x, key.y, x, y)) <= range)
                    visit(static_cast<size_t>(i));
            }
        };
        // A hex within range lies within range on both axes.
        const int64_t x0 = (int64_t{x} - range) >> kCellShift;
        const int64_t x1 = (int64_t{x} + range) >> kCellShift;
        const int64_t y0 = (int64_t{y} - range) >> kCellShift;
        const int64_t y1 = (int64_t{y} + range) >> kCellShift;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(cells_.size())) {
            for (const auto& [cell, places] : cells_)
                near(places);
            return;
        }
        for (int64_t cx = x0; cx <= x1; ++cx) {
            for (int64_t cy = y0; cy <= y1; ++cy) {
                const auto cell = cells_.find(cellKey(cx, cy));
                if (cell != cells_.end())
                    near(cell->second);
            }
        }
    }

private:
    // Units by squares of 8 by 8 hexes, for the questions of what stands near a hex.
    static constexpr int kCellShift = 3;
    static uint64_t cellKey(int64_t cx, int64_t cy)
    {
        return (uint64_t{static_cast<uint32_t>(cx)} << 32) | static_cast<uint32_t>(cy);
    }
    static uint64_t cellOf(const PlayerSight::Key& key) { return cellKey(key.x >> kCellShift, key.y >> kCellShift); }
    void buildGrid() const;

    std::vector<PlayerSight::Entry> before_;
    std::vector<PlayerSight::Entry> now_;
    PlayerSight::Changes changes_;
    // Where each unit of now_ stands in it by id; none when ids repeat.
    std::unordered_map<int32_t, size_t> places_;
    bool indexed_ = false;
    // The places where before_ differs from now_ when only they differ (otherwise the whole of it).
    std::vector<size_t> differ_;
    bool allDiffer_ = true;
    // The places of now_ by square; built at the first question after a whole taking.
    mutable std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
    mutable bool gridStale_ = true;
    uint32_t widestSight_ = 0;
};

} // namespace vx
