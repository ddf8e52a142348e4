#include "world/PlayerSight.h"

#include "world/HexState.h"
#include "world/Unit.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vx {

PlayerSight::PlayerSight(HexState& state, uint32_t playerId)
    : state_(state)
    , playerId_(playerId)
{
}

PlayerSight::Key PlayerSight::keyOf(const Unit& unit)
{
    Key key;
    key.position = unit.position;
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

void PlayerSight::judgeAll()
{
    entries_.clear();
    visible_.clear();
    std::unordered_set<int32_t> ids;
    duplicates_ = false;
    for (const auto& unit : state_.units) {
        const bool seen = state_.isUnitVisibleTo(playerId_, *unit);
        entries_.push_back({unit.get(), unit->id, keyOf(*unit), seen});
        duplicates_ = !ids.insert(unit->id).second || duplicates_;
        if (seen)
            visible_.push_back(unit->id);
    }
    blockers_ = state_.getLosBlockers();
    teams_ = state_.getTeams().teams;
    judged_ = true;
}

const std::vector<int32_t>& PlayerSight::update()
{
    if (!judged_ || duplicates_ || blockers_ != state_.getLosBlockers() || teams_ != state_.getTeams().teams) {
        judgeAll();
        return visible_;
    }
    // The units now; most events leave the list as it was and change a unit or two.
    std::vector<Entry>& now = next_;
    now.clear();
    bool sameList = entries_.size() == state_.units.size();
    for (const auto& unit : state_.units) {
        const size_t i = now.size();
        now.push_back({unit.get(), unit->id, keyOf(*unit), false});
        sameList = sameList && entries_[i].unit == unit.get() && entries_[i].id == unit->id;
    }

    // The changed units, and where the changed units of the player's side saw or now see.
    std::vector<bool> judge(now.size(), false);
    std::vector<std::pair<HexCoord, uint32_t>> reach;
    const auto changed = [&](size_t i, const Entry* old) {
        if (old && old->key == now[i].key) {
            now[i].seen = old->seen;
            return;
        }
        judge[i] = true;
        if (sideOf(now[i].key.playerId))
            reach.emplace_back(now[i].key.position, now[i].key.vision);
        if (old && sideOf(old->key.playerId))
            reach.emplace_back(old->key.position, old->key.vision);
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
                judgeAll();
                return visible_;
            }
            const auto old = before.find(now[i].id);
            changed(i, old == before.end() ? nullptr : old->second);
        }
        for (const Entry& entry : entries_) {
            if (!ids.contains(entry.id) && sideOf(entry.key.playerId))
                reach.emplace_back(entry.key.position, entry.key.vision);
        }
    }

    visible_.clear();
    for (size_t i = 0; i < now.size(); ++i) {
        Entry& entry = now[i];
        bool again = judge[i];
        for (size_t r = 0; r < reach.size() && !again; ++r) {
            const int distance = HexCoord::distance(entry.key.position, reach[r].first);
            again = distance >= 0 && static_cast<uint32_t>(distance) <= reach[r].second;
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
