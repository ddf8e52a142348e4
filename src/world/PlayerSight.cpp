#include "world/PlayerSight.h"

#include "world/HexState.h"
#include "world/Unit.h"

#include <unordered_map>
#include <unordered_set>

namespace vx {

PlayerSight::PlayerSight(HexState& state, uint32_t playerId)
    : state_(state)
    , playerId_(playerId)
{
}

PlayerSight::Key PlayerSight::keyOf(const Unit& unit)
{
    Key key;
    key.x = unit.position.x;
    key.y = unit.position.y;
    key.playerId = unit.playerId;
    key.vision = unit.visionRange(key.seesHidden);
    key.hides = unit.hiding(key.hideRange);
    key.blind = unit.blind;
    key.alwaysVisible = unit.alwaysVisible;
    key.pow = unit.pow;
    return key;
}

bool PlayerSight::sideOf(uint32_t owner) const
{
    return state_.getTeams().areTeammates(static_cast<int32_t>(owner), static_cast<int32_t>(playerId_));
}

void PlayerSight::takeUnits(const HexState& state, std::vector<Entry>& out)
{
    out.clear();
    for (const auto& unit : state.units)
        out.push_back({unit.get(), unit->id, keyOf(*unit), false});
}

void PlayerSight::judgeAll(const std::vector<Entry>& units)
{
    entries_.assign(units.begin(), units.end());
    visible_.clear();
    std::unordered_set<int32_t> ids;
    duplicates_ = false;
    for (Entry& entry : entries_) {
        entry.seen = state_.isUnitVisibleTo(playerId_, *entry.unit);
        duplicates_ = !ids.insert(entry.id).second || duplicates_;
        if (entry.seen)
            visible_.push_back(entry.id);
    }
    blockers_ = state_.getLosBlockers();
    teams_ = state_.getTeams().teams;
    judged_ = true;
}

const std::vector<int32_t>& PlayerSight::update(const std::vector<Entry>& units)
{
    if (!judged_ || duplicates_ || blockers_ != state_.getLosBlockers() || teams_ != state_.getTeams().teams) {
        judgeAll(units);
        return visible_;
    }
    // The units now; most events leave the list as it was and change a unit or two.
    std::vector<Entry>& now = next_;
    now.assign(units.begin(), units.end());
    bool sameList = entries_.size() == now.size();
    for (size_t i = 0; i < now.size() && sameList; ++i)
        sameList = entries_[i].unit == now[i].unit && entries_[i].id == now[i].id;

    // The changed units, and where the changed units of the player's side saw or now see.
    std::vector<bool> judge(now.size(), false);
    // Where a changed unit of the player's side saw or sees from, and how far.
    struct Reach {
        int32_t x;
        int32_t y;
        uint32_t vision;
    };
    std::vector<Reach> reach;
    const auto changed = [&](size_t i, const Entry* old) {
        if (old && old->key == now[i].key) {
            now[i].seen = old->seen;
            return;
        }
        judge[i] = true;
        if (sideOf(now[i].key.playerId))
            reach.push_back({now[i].key.x, now[i].key.y, now[i].key.vision});
        if (old && sideOf(old->key.playerId))
            reach.push_back({old->key.x, old->key.y, old->key.vision});
    };
    if (sameList) {
        for (size_t i = 0; i < now.size(); ++i)
            changed(i, &entries_[i]);
    } else {
        std::unordered_map<int32_t, const Entry*> before;
        before.reserve(entries_.size());
        for (const Entry& entry : entries_)
            before.emplace(entry.id, &entry);
        std::unordered_set<int32_t> ids;
        for (size_t i = 0; i < now.size(); ++i) {
            // Units sharing an id cannot be told apart by it: judge everything, as a plain scan does.
            if (!ids.insert(now[i].id).second) {
                judgeAll(units);
                return visible_;
            }
            const auto old = before.find(now[i].id);
            changed(i, old == before.end() ? nullptr : old->second);
        }
        for (const Entry& entry : entries_) {
            if (!ids.contains(entry.id) && sideOf(entry.key.playerId))
                reach.push_back({entry.key.x, entry.key.y, entry.key.vision});
        }
    }

    visible_.clear();
    for (size_t i = 0; i < now.size(); ++i) {
        Entry& entry = now[i];
        bool again = judge[i];
        for (size_t r = 0; r < reach.size() && !again; ++r) {
            const int distance = HexCoord::distance(entry.key.x, entry.key.y, reach[r].x, reach[r].y);
            again = distance >= 0 && static_cast<uint32_t>(distance) <= reach[r].vision;
        }
        if (again)
            entry.seen = state_.isUnitVisibleTo(playerId_, *entry.unit);
        if (entry.seen)
            visible_.push_back(entry.id);
    }
    entries_.swap(now);
    return visible_;
}

} // namespace vx
