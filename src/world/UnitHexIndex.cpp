/*
 * Sorts a unit list into buckets by hex, so that a question about an area reads only nearby
 * buckets and the list of units off the array. Each entry carries a rank that rises in list order,
 * and buckets stay sorted by it. Reported changes patch the buckets; one that does not fit marks
 * the index stale, and the next question rebuilds it. The list given to build is kept by pointer
 * and must outlive the index's use.
 */
#include "world/UnitHexIndex.h"

#include <algorithm>

namespace vx {

void UnitHexIndex::build(const Unit::Units& units, const HexCoord& first, const HexCoord& last)
{
    units_ = &units;
    origin_ = first;
    // A map of absurd extent is not worth an array: every unit goes on the list beside it.
    const int64_t width = int64_t{last.x} - first.x + 1;
    const int64_t height = int64_t{last.y} - first.y + 1;
    const bool fits = width > 0 && height > 0 && width * height <= (int64_t{1} << 22);
    width_ = fits ? static_cast<int32_t>(width) : 0;
    height_ = fits ? static_cast<int32_t>(height) : 0;
    rebuild();
}

void UnitHexIndex::rebuild() const
{
    hexes_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), {});
    outside_.clear();
    nextRank_ = 0;
    count_ = 0;
    pursuit_ = false;
    if (units_) {
        for (const auto& unit : *units_) {
            if (unit) {
                bucket(unit->position).push_back({nextRank_, unit});
                pursuit_ = pursuit_ || unit->movement == MovementMode::Pursuit;
            }
            // Null slots use up a rank and are counted too, so that count_ can be compared with
            // the list's size.
            ++nextRank_;
            ++count_;
        }
    }
    stale_ = false;
}

void UnitHexIndex::refresh() const
{
    // The size check misses a replacement that keeps the length; that needs invalidate.
    if (stale_ || !units_ || units_->size() != count_)
        rebuild();
}

std::vector<UnitHexIndex::Entry>& UnitHexIndex::bucket(const HexCoord& hex) const
{
    const int64_t x = int64_t{hex.x} - origin_.x;
    const int64_t y = int64_t{hex.y} - origin_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return outside_;
    // Row by row: offset (3, 2) in an array 10 wide is slot 23.
    return hexes_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void UnitHexIndex::insert(Entry entry) const
{
    std::vector<Entry>& list = bucket(entry.unit->position);
    const auto at = std::upper_bound(list.begin(), list.end(), entry.rank,
                                     [](uint64_t rank, const Entry& e) { return rank < e.rank; });
    list.insert(at, std::move(entry));
}

// Call it after the unit's position has changed: from finds the old bucket, and insert reads the
// new position.
void UnitHexIndex::moved(const Unit& unit, const HexCoord& from)
{
    if (stale_)
        return;
    std::vector<Entry>& list = bucket(from);
    const auto it = std::find_if(list.begin(), list.end(), [&unit](const Entry& e) { return e.unit.get() == &unit; });
    if (it == list.end()) {
        stale_ = true;
        return;
    }
    Entry entry = std::move(*it);
    list.erase(it);
    insert(std::move(entry));
}

void UnitHexIndex::added(const std::shared_ptr<Unit>& unit)
{
    if (stale_ || !unit) {
        stale_ = true;
        return;
    }
    pursuit_ = pursuit_ || unit->movement == MovementMode::Pursuit;
    insert({nextRank_++, unit});
    ++count_;
}

// The unit's position must still be the hex it is filed under. pursuit_ stays set, since another
// unit may be pursuing.
void UnitHexIndex::removed(const Unit& unit)
{
    if (stale_)
        return;
    std::vector<Entry>& list = bucket(unit.position);
    const auto it = std::find_if(list.begin(), list.end(), [&unit](const Entry& e) { return e.unit.get() == &unit; });
    if (it == list.end()) {
        stale_ = true;
        return;
    }
    list.erase(it);
    --count_;
}

void UnitHexIndex::within(const HexCoord& centre, int32_t radius, std::vector<std::shared_ptr<Unit>>& out) const
{
    forEachWithin(centre, radius, [&out](const std::shared_ptr<Unit>& unit) {
        out.push_back(unit);
        return true;
    });
}

void UnitHexIndex::gather(const HexCoord& centre, int32_t radius) const
{
    // This scratch is shared, so a visitor of forEachWithin must not start another such question
    // on the same index.
    std::vector<const Entry*>& found = found_;
    found.clear();
    visitWithin(centre, radius, [&found](const Entry& entry) { found.push_back(&entry); });
    // The order the hexes are met in does not matter: the ranks sort them.
    std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->rank < b->rank; });
}

} // namespace vx
