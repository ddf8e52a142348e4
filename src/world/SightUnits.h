#pragma once

#include "world/HexCoord.h"
#include "world/IdPlaces.h"
#include "world/PlayerSight.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

class HexState;
class Unit;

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
    // The unit of the state with that id as last taken (the first of the state's list with it):
    // found, or known to be missing, when the ids of the taking are unique; false when they repeat
    // and only the state's list can tell. Good only while the state is as last taken.
    bool findUnit(int32_t unitId, std::shared_ptr<Unit>& out) const;
    // No two units of the taking share an id.
    bool uniqueIds() const
    {
        index();
        return ids_.unique();
    }
    // The place in now() of the unit with that id, when the ids of the taking are unique.
    bool placeOf(int32_t unitId, size_t& place) const;
    // Visits the place in now() of every unit within range of the hex (x, y), each once, in no
    // particular order.
    template <typename Visit>
    void forEachNear(int32_t x, int32_t y, uint32_t range, Visit visit) const
    {
        findNear(x, y, range, [&](size_t i) {
            visit(i);
            return false;
        });
    }
    // The same for the units of the owners that owners(playerId) accepts, asked once per owner.
    template <typename Owners, typename Visit>
    void forEachNearOf(int32_t x, int32_t y, uint32_t range, Owners owners, Visit visit) const
    {
        findNearOf(x, y, range, owners, [&](size_t i) {
            visit(i);
            return false;
        });
    }
    // Like forEachNear, but stops at the first visit that answers true; whether one did.
    template <typename Visit>
    bool findNear(int32_t x, int32_t y, uint32_t range, Visit visit) const
    {
        return findNearOf(x, y, range, [](uint32_t) { return true; }, visit);
    }
    // Like forEachNearOf, but stops at the first visit that answers true; whether one did.
    template <typename Owners, typename Visit>
    bool findNearOf(int32_t x, int32_t y, uint32_t range, Owners owners, Visit visit) const
    {
        if (gridStale_)
            buildGrid();
        const auto inRange = [&](uint32_t i) {
            const PlayerSight::Key& key = now_[i].key;
            return static_cast<uint32_t>(HexCoord::distance(key.x, key.y, x, y)) <= range;
        };
        // A hex within range lies within range on both axes.
        const int64_t left = std::max<int64_t>(int64_t{x} - range, gridX_);
        const int64_t right = std::min<int64_t>(int64_t{x} + range, gridX_ + (int64_t{gridWidth_} << gridShift_) - 1);
        const int64_t top = std::max<int64_t>(int64_t{y} - range, gridY_);
        const int64_t bottom = std::min<int64_t>(int64_t{y} + range, gridY_ + (int64_t{gridHeight_} << gridShift_) - 1);
        if (left > right || top > bottom)
            return false;
        const int64_t x0 = (left - gridX_) >> gridShift_;
        const int64_t x1 = (right - gridX_) >> gridShift_;
        const int64_t y0 = (top - gridY_) >> gridShift_;
        const int64_t y1 = (bottom - gridY_) >> gridShift_;
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<int64_t>(now_.size())) {
            for (uint32_t i = 0; i < now_.size(); ++i) {
                if (inRange(i) && owners(now_[i].key.playerId) && visit(static_cast<size_t>(i)))
                    return true;
            }
            return false;
        }
        const size_t cells = static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_);
        for (size_t g = 0; g < owners_.size(); ++g) {
            if (!owners(owners_[g]))
                continue;
            // Only where the owner has units.
            const Box& box = boxes_[g];
            const int64_t ownLeft = std::max(left, box.left);
            const int64_t ownRight = std::min(right, box.right);
            const int64_t ownTop = std::max(top, box.top);
            const int64_t ownBottom = std::min(bottom, box.bottom);
            if (ownLeft > ownRight || ownTop > ownBottom)
                continue;
            const uint32_t* squares = &heads_[g * cells];
            for (int64_t cy = (ownTop - gridY_) >> gridShift_, lastRow = (ownBottom - gridY_) >> gridShift_;
                 cy <= lastRow; ++cy) {
                // On the rows of the square the hexes within range lie between the bounds of a hexagon:
                // dx - dy and dx each within range.
                const int64_t rowTop = gridY_ + (cy << gridShift_);
                const int64_t rowBottom = rowTop + (int64_t{1} << gridShift_) - 1;
                const int64_t from = std::max<int64_t>(ownLeft, rowTop - y + x - range);
                const int64_t to = std::min<int64_t>(ownRight, rowBottom - y + x + range);
                if (from > to)
                    continue;
                const uint32_t* row = squares + static_cast<size_t>(cy * gridWidth_);
                for (int64_t cx = (from - gridX_) >> gridShift_, last = (to - gridX_) >> gridShift_; cx <= last; ++cx) {
                    for (uint32_t i = row[cx]; i != kNone; i = next_[i]) {
                        if (inRange(i) && visit(static_cast<size_t>(i)))
                            return true;
                    }
                }
            }
        }
        return false;
    }

private:
    // The places of now_ by square of the grid over the hexes the units stand on: one hex a square
    // unless that makes too many squares.
    void buildGrid() const;
    // The chain of a unit: its owner's squares, and among them the square of its hex; none outside
    // the grid or for an owner the grid does not know.
    static constexpr size_t noCell = static_cast<size_t>(-1);
    size_t cellOf(const PlayerSight::Key& key) const;
    // Puts a place on the chain of its square, or takes it off.
    void link(size_t cell, uint32_t place) const;
    void unlink(size_t cell, uint32_t place) const;
    // Widens the box of the chain's owner to the unit's hex.
    void grow(size_t cell, const PlayerSight::Key& key) const;
    // Moves place i of the grid from its key before to its key now, or leaves the grid to be built
    // afresh when it cannot.
    void follow(size_t i);
    void index() const;

    std::vector<PlayerSight::Entry> before_;
    std::vector<PlayerSight::Entry> now_;
    PlayerSight::Changes changes_;
    // Where each unit of now_ stands in it by id, built at the first question after a whole taking
    // that the list cannot answer as cheaply. When an id repeats nothing is answered by id.
    mutable IdPlaces ids_;
    mutable bool indexed_ = false;
    mutable int asksSinceTaking_ = 0;
    // The places where before_ differs from now_ when only they differ (otherwise the whole of it).
    std::vector<size_t> differ_;
    bool allDiffer_ = true;
    // The places of now_ by owner and square, each owner's squares row by row; built at the first
    // question after a taking of another list, or after a unit left the grid or went over to an
    // owner it does not know; a taking of the same list moves the changed units. The first place of
    // each owner's square (kNone: empty), and after each place the next one of its owner on its
    // square: a chain of the units of an owner on a square. A walk asks only the owners it wants.
    mutable std::vector<uint32_t> owners_;
    // By owner, the hexes its units of the grid stand within: grown as they move, not shrunk.
    struct Box {
        int64_t left;
        int64_t right;
        int64_t top;
        int64_t bottom;
        // Widened to take in the hex (x, y).
        void widen(int64_t x, int64_t y)
        {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    };
    mutable std::vector<Box> boxes_;
    // The owner of each place of now_ by its index in owners_, while the grid is built.
    mutable std::vector<uint32_t> groups_;
    static constexpr uint32_t kNone = UINT32_MAX;
    mutable std::vector<uint32_t> heads_;
    mutable std::vector<uint32_t> next_;
    // The chain each place is on, so that the next build empties only those.
    mutable std::vector<size_t> slots_;
    mutable int32_t gridX_ = 0;
    mutable int32_t gridY_ = 0;
    mutable int32_t gridWidth_ = 0;
    mutable int32_t gridHeight_ = 0;
    mutable int gridShift_ = 0;
    mutable bool gridStale_ = true;
    uint32_t widestSight_ = 0;
};

} // namespace vx
