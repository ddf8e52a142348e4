#include "world/PlayerSight.h"

#include "world/HexState.h"
#include "world/Unit.h"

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
    seen_.clear();
    visible_.clear();
    for (const auto& unit : state_.units) {
        const bool seen = state_.isUnitVisibleTo(playerId_, *unit);
        seen_[unit->id] = seen;
        if (seen)
            visible_.push_back(unit->id);
    }
    blockers_ = state_.getLosBlockers();
    teams_ = state_.getTeams().teams;
    judged_ = true;
}

const std::vector<int32_t>& PlayerSight::update()
{
    std::unordered_map<int32_t, Key> keys;
    keys.reserve(state_.units.size());
    bool duplicates = false;
    for (const auto& unit : state_.units)
        duplicates = !keys.emplace(unit->id, keyOf(*unit)).second || duplicates;
    // Units sharing an id cannot be told apart by it: judge everything, as a plain scan does.
    if (!judged_ || duplicates || blockers_ != state_.getLosBlockers() || teams_ != state_.getTeams().teams) {
        keys_ = std::move(keys);
        judgeAll();
        return visible_;
    }

    // The changed units, and where the changed units of the player's side saw or now see.
    std::unordered_set<int32_t> judge;
    std::vector<std::pair<HexCoord, uint32_t>> reach;
    for (const auto& [id, key] : keys) {
        const auto old = keys_.find(id);
        if (old != keys_.end() && old->second == key)
            continue;
        judge.insert(id);
        if (sideOf(key.playerId))
            reach.emplace_back(key.position, key.vision);
        if (old != keys_.end() && sideOf(old->second.playerId))
            reach.emplace_back(old->second.position, old->second.vision);
    }
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (keys.contains(it->first))
            continue;
        if (sideOf(it->second.playerId))
            reach.emplace_back(it->second.position, it->second.vision);
        seen_.erase(it->first);
    }
    keys_ = std::move(keys);

    visible_.clear();
    for (const auto& unit : state_.units) {
        bool again = judge.contains(unit->id);
        for (size_t i = 0; i < reach.size() && !again; ++i) {
            const int distance = HexCoord::distance(unit->position, reach[i].first);
            again = distance >= 0 && static_cast<uint32_t>(distance) <= reach[i].second;
        }
        bool& seen = seen_[unit->id];
        if (again)
            seen = state_.isUnitVisibleTo(playerId_, *unit);
        if (seen)
            visible_.push_back(unit->id);
    }
    return visible_;
}

} // namespace vx
