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
    asksSinceTaking_ = 0;
    // Unless the list stayed as it was, the two takings may differ anywhere.
    allDiffer_ = !changes_.sameList;
    differ_ = changes_.changed;
    // The same list keeps its grid: only the units that changed move on it (a shot changes none).
    if (!changes_.sameList)
        gridStale_ = true;
    for (size_t c = 0; c < changes_.changed.size() && !gridStale_; ++c)
        follow(changes_.changed[c]);
    widestSight_ = 0;
    for (const PlayerSight::Entry& entry : now_)
        widestSight_ = std::max(widestSight_, entry.key.vision);
}

void SightUnits::buildGrid() const
{
    gridStale_ = false;
    owners_.clear();
    boxes_.clear();
    if (now_.empty()) {
        gridWidth_ = 0;
        gridHeight_ = 0;
        heads_.clear();
        next_.clear();
        slots_.clear();
        return;
    }
    // The owner of each place and the box of each owner's hexes, in one pass.
    groups_.resize(now_.size());
    size_t group = 0;
    for (size_t i = 0; i < now_.size(); ++i) {
        const PlayerSight::Key& key = now_[i].key;
        if (group >= owners_.size() || owners_[group] != key.playerId) {
            group = static_cast<size_t>(std::find(owners_.begin(), owners_.end(), key.playerId) - owners_.begin());
            if (group == owners_.size()) {
                owners_.push_back(key.playerId);
                boxes_.push_back({key.x, key.x, key.y, key.y});
            }
        }
        groups_[i] = static_cast<uint32_t>(group);
        boxes_[group].widen(key.x, key.y);
    }
    int64_t left = boxes_.front().left;
    int64_t right = boxes_.front().right;
    int64_t top = boxes_.front().top;
    int64_t bottom = boxes_.front().bottom;
    for (const Box& box : boxes_) {
        left = std::min(left, box.left);
        right = std::max(right, box.right);
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.bottom);
    }
    // A square a hex while the squares of all owners stay few beside the units; units spread far
    // apart, or of many owners, share wider squares.
    const int64_t most = std::max<int64_t>(4096, 4 * static_cast<int64_t>(now_.size()));
    const auto owners = static_cast<int64_t>(owners_.size());
    int shift = 0;
    const auto wide = [&] { return ((right - left) >> shift) > 0 || ((bottom - top) >> shift) > 0; };
    while (wide() && (((right - left) >> shift) + 1) * (((bottom - top) >> shift) + 1) * owners > most)
        ++shift;
    gridShift_ = shift;
    gridX_ = static_cast<int32_t>(left);
    gridY_ = static_cast<int32_t>(top);
    gridWidth_ = static_cast<int32_t>(((right - left) >> shift) + 1);
    gridHeight_ = static_cast<int32_t>(((bottom - top) >> shift) + 1);
    const size_t cells = static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_);
    // Only the squares the units were on are emptied; squares added are empty.
    for (const size_t slot : slots_)
        heads_[slot] = kNone;
    heads_.resize(cells * owners_.size(), kNone);
    next_.resize(now_.size());
    slots_.resize(now_.size());
    // Backwards, so that each chain runs in the order of the list; every unit lies within the grid.
    for (size_t i = now_.size(); i-- > 0;) {
        const PlayerSight::Key& key = now_[i].key;
        const auto cx = static_cast<size_t>((int64_t{key.x} - gridX_) >> shift);
        const auto cy = static_cast<size_t>((int64_t{key.y} - gridY_) >> shift);
        link(groups_[i] * cells + cy * static_cast<size_t>(gridWidth_) + cx, static_cast<uint32_t>(i));
    }
}

void SightUnits::link(size_t cell, uint32_t place) const
{
    next_[place] = heads_[cell];
    heads_[cell] = place;
    slots_[place] = cell;
}

void SightUnits::grow(size_t cell, const PlayerSight::Key& key) const
{
    boxes_[cell / (static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_))].widen(key.x, key.y);
}

void SightUnits::unlink(size_t cell, uint32_t place) const
{
    for (uint32_t* at = &heads_[cell]; *at != kNone; at = &next_[*at]) {
        if (*at == place) {
            *at = next_[place];
            next_[place] = kNone;
            return;
        }
    }
}

size_t SightUnits::cellOf(const PlayerSight::Key& key) const
{
    const int64_t dx = int64_t{key.x} - gridX_;
    const int64_t dy = int64_t{key.y} - gridY_;
    if (dx < 0 || dy < 0)
        return noCell;
    const int64_t cx = dx >> gridShift_;
    const int64_t cy = dy >> gridShift_;
    if (cx >= gridWidth_ || cy >= gridHeight_)
        return noCell;
    const auto owner = std::find(owners_.begin(), owners_.end(), key.playerId);
    if (owner == owners_.end())
        return noCell;
    const size_t cells = static_cast<size_t>(gridWidth_) * static_cast<size_t>(gridHeight_);
    return static_cast<size_t>(owner - owners_.begin()) * cells + static_cast<size_t>(cy * gridWidth_ + cx);
}

void SightUnits::index() const
{
    if (indexed_)
        return;
    indexed_ = true;
    ids_.build(now_, [](const PlayerSight::Entry& entry) { return entry.id; });
}

bool SightUnits::placeOf(int32_t unitId, size_t& place) const
{
    index();
    if (!ids_.unique())
        return false;
    place = ids_.find(unitId);
    return place != IdPlaces::none;
}

bool SightUnits::findUnit(int32_t unitId, std::shared_ptr<Unit>& out) const
{
    // One question after a whole taking is answered by the list as cheaply as an index is built.
    if (!indexed_ && ++asksSinceTaking_ < 2)
        return false;
    index();
    // Repeated ids: only the list knows which unit comes first.
    if (!ids_.unique())
        return false;
    const size_t place = ids_.find(unitId);
    if (place != IdPlaces::none)
        out = *now_[place].handle;
    else
        out.reset();
    return true;
}

void SightUnits::follow(size_t i)
{
    const size_t from = cellOf(before_[i].key);
    const size_t to = cellOf(now_[i].key);
    if (to == noCell || from == noCell) {
        // Out of the grid, or to an owner it does not know: it is built afresh over the units as
        // they are now.
        gridStale_ = true;
        return;
    }
    if (from != to) {
        unlink(from, static_cast<uint32_t>(i));
        link(to, static_cast<uint32_t>(i));
    }
    // Within a wide square too, the unit may have left its owner's hexes.
    grow(to, now_[i].key);
}

void SightUnits::takeOne(const HexState& state, int32_t unitId)
{
    size_t i = 0;
    if (!placeOf(unitId, i) || now_.size() != state.units.size() || now_[i].unit->id != unitId) {
        take(state);
        return;
    }
    // Before becomes the last taking: only the places where the two differed are copied over.
    if (allDiffer_) {
        before_ = now_;
    } else {
        for (const size_t d : differ_)
            before_[d] = now_[d];
    }
    PlayerSight::Entry& entry = now_[i];
    entry.key = PlayerSight::keyOf(*entry.unit);
    widestSight_ = std::max(widestSight_, entry.key.vision);
    if (!gridStale_)
        follow(i);
    changes_.sameList = true;
    changes_.changed.clear();
    if (!(entry.key == before_[i].key))
        changes_.changed.push_back(i);
    differ_ = changes_.changed;
    allDiffer_ = false;
}

} // namespace vx
