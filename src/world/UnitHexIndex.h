#pragma once

#include "world/HexCoord.h"
#include "world/Unit.h"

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
    void rebuild() const;
    std::vector<Entry>& bucket(const HexCoord& hex) const;
    void insert(Entry entry) const;

    const Unit::Units* units_ = nullptr;
    HexCoord origin_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    mutable bool stale_ = true;
    mutable uint64_t nextRank_ = 0;
    mutable size_t count_ = 0;
    mutable std::vector<std::vector<Entry>> hexes_;
    // Units off the array, looked at for every question.
    mutable std::vector<Entry> outside_;
    // Scratch of within, kept to spare an allocation per question.
    mutable std::vector<const Entry*> found_;
};

} // namespace vx
