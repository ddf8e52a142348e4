#include "world/SightUnits.h"

#include "world/HexState.h"
#include "world/Unit.h"

#include <algorithm>

namespace vx {

void SightUnits::take(const HexState& state)
{
    before_.swap(now_);
    PlayerSight::takeUnits(state, before_, now_, changes_);
    indexed_ = false;
    // Unless the list stayed as it was, the two takings may differ anywhere.
    allDiffer_ = !changes_.sameList;
    differ_ = changes_.changed;
    gridStale_ = true;
    widestSight_ = 0;
    for (const PlayerSight::Entry& entry : now_)
        widestSight_ = std::max(widestSight_, entry.key.vision);
}

void SightUnits::buildGrid() const
{
    for (auto& [cell, places] : cells_)
        places.clear();
    for (size_t i = 0; i < now_.size(); ++i)
        cells_[cellOf(now_[i].key)].push_back(static_cast<uint32_t>(i));
    gridStale_ = false;
}

void SightUnits::takeOne(const HexState& state, int32_t unitId)
{
    if (!indexed_) {
        places_.clear();
        places_.reserve(now_.size());
        bool unique = true;
        for (size_t i = 0; i < now_.size() && unique; ++i)
            unique = places_.emplace(now_[i].id, i).second;
        if (!unique)
            places_.clear();
        indexed_ = true;
    }
    const auto place = places_.find(unitId);
    if (place == places_.end() || now_.size() != state.units.size() || now_[place->second].unit->id != unitId) {
        take(state);
        return;
    }
    // Before becomes the last taking: only the places where the two differed are copied over.
    if (allDiffer_) {
        before_ = now_;
    } else {
        for (const size_t i : differ_)
            before_[i] = now_[i];
    }
    const size_t i = place->second;
    PlayerSight::Entry& entry = now_[i];
    entry.key = PlayerSight::keyOf(*entry.unit);
    widestSight_ = std::max(widestSight_, entry.key.vision);
    const uint64_t from = cellOf(before_[i].key);
    const uint64_t to = cellOf(entry.key);
    if (!gridStale_ && from != to) {
        std::vector<uint32_t>& places = cells_[from];
        const auto at = std::find(places.begin(), places.end(), static_cast<uint32_t>(i));
        if (at != places.end())
            places.erase(at);
        cells_[to].push_back(static_cast<uint32_t>(i));
    }
    changes_.sameList = true;
    changes_.changed.clear();
    if (!(entry.key == before_[i].key))
        changes_.changed.push_back(i);
    differ_ = changes_.changed;
    allDiffer_ = false;
}

} // namespace vx
