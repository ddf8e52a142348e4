#pragma once

#include "world/HexCoord.h"
#include "world/Unit.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// The units of a list by hex, over a flat array of a rectangle of hexes (the map's), each
// hex's units in list order. The turn keeps one over the state's units while its ticks run, so that
// a unit looking for targets or for what blocks its step looks at the hexes near it instead of at
// every unit. The list's owner reports what changes; anything unreported that changes the list's
// length is noticed, and the index is built again.
class UnitHexIndex {
public:
    // Indexes the units over the hexes from `first` to `last`, corners included.
    void build(const Unit::Units& units, const HexCoord& first, const HexCoord& last);
    // The unit stepped from `from` to its position.
    void moved(const Unit& unit, const HexCoord& from);
    // The unit was appended to the list.
    void added(const std::shared_ptr<Unit>& unit);
    void removed(const Unit& unit);
    // The list changed in a way not reported: built again before the next question.
    void invalidate() { stale_ = true; }
    // A unit of the list took up a pursuit (pursue, or the reaction to a shot).
    void pursuitBegun() { pursuit_ = true; }
    // False when no unit of the list can be pursuing: none did when the index was built or a unit
    // added, and none was reported since. A moving unit then has no pursuer to look for.
    bool mayHavePursuers() const
    {
        refresh();
        return pursuit_;
    }

    // Appends the units standing within `radius` of `centre`, in list order.
    void within(const HexCoord& centre, int32_t radius, std::vector<std::shared_ptr<Unit>>& out) const;
    // Visits the same units in the same order, without copying them out; visit answers whether to
    // go on, and must not change the list or the index.
    template <typename Visit>
    void forEachWithin(const HexCoord& centre, int32_t radius, Visit visit) const
    {
        gather(centre, radius);
        for (const Entry* entry : found_)
            if (!visit(entry->unit))
                return;
    }
    // The units within `radius` of `centre` that `keep` accepts, appended to `out` in list order.
    // keep meets the units in no particular order, so it must judge each unit by itself alone;
    // it must not change the list or the index. Only the kept units are put in order.
    template <typename Keep>
    void selectWithin(const HexCoord& centre, int32_t radius, Keep keep, std::vector<std::shared_ptr<Unit>>& out) const
    {
        std::vector<const Entry*> kept;
        visitWithin(centre, radius, [&](const Entry& entry) {
            if (keep(entry.unit))
                kept.push_back(&entry);
        });
        if (kept.size() > 1)
            std::sort(kept.begin(), kept.end(), [](const Entry* a, const Entry* b) { return a->rank < b->rank; });
        for (const Entry* entry : kept)
            out.push_back(entry->unit);
    }
    // The units on one hex, in list order (valid until the next change).
    template <typename Visit>
    void forEachAt(const HexCoord& hex, Visit visit) const
    {
        refresh();
        for (const Entry& entry : bucket(hex))
            if (!visit(entry.unit))
                return;
    }

private:
    struct Entry {
        uint64_t rank;
        std::shared_ptr<Unit> unit;
    };
    void refresh() const;
    // The entries within the radius into found_, in list order.
    void gather(const HexCoord& centre, int32_t radius) const;
    // Visits the entries within the radius, row by row as the array holds them, then those off it.
    template <typename Visit>
    void visitWithin(const HexCoord& centre, int32_t radius, Visit visit) const
    {
        refresh();
        const auto take = [&](const std::vector<Entry>& list) {
            for (const Entry& entry : list)
                if (HexCoord::distance(centre, entry.unit->position) <= radius)
                    visit(entry);
        };
        if (radius >= 0) {
            // The hexes within the radius, clipped to the array.
            const int64_t r = radius;
            const int64_t cx = int64_t{centre.x} - origin_.x;
            const int64_t cy = int64_t{centre.y} - origin_.y;
            const int64_t y0 = std::max<int64_t>(cy - r, 0);
            const int64_t y1 = std::min<int64_t>(cy + r, int64_t{height_} - 1);
            for (int64_t y = y0; y <= y1; ++y) {
                const int64_t dy = y - cy;
                const int64_t x0 = std::max<int64_t>({cx - r, cx + dy - r, 0});
                const int64_t x1 = std::min<int64_t>({cx + r, cx + dy + r, int64_t{width_} - 1});
                const std::vector<Entry>* row = hexes_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
                for (int64_t x = x0; x <= x1; ++x) {
                    if (!row[x].empty())
                        take(row[x]);
                }
            }
        }
        take(outside_);
    }
    void rebuild() const;
    std::vector<Entry>& bucket(const HexCoord& hex) const;
    void insert(Entry entry) const;

    const Unit::Units* units_ = nullptr;
    HexCoord origin_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    mutable bool stale_ = true;
    mutable bool pursuit_ = false;
    mutable uint64_t nextRank_ = 0;
    mutable size_t count_ = 0;
    mutable std::vector<std::vector<Entry>> hexes_;
    // Units off the array, looked at for every question.
    mutable std::vector<Entry> outside_;
    // Scratch of within, kept to spare an allocation per question.
    mutable std::vector<const Entry*> found_;
};

} // namespace vx
