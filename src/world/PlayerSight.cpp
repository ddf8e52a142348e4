#include "world/PlayerSight.h"

#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/SightUnits.h"
#include "world/Unit.h"

#include <algorithm>
#include <cstdint>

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

void PlayerSight::takeUnits(const HexState& state, const std::vector<Entry>& before, std::vector<Entry>& out,
                            Changes& changes)
{
    // Most events leave the list as it was and change a unit or two.
    out.resize(state.units.size());
    changes.changed.clear();
    changes.sameList = before.size() == out.size();
    size_t i = 0;
    for (const auto& unit : state.units) {
        Entry& entry = out[i];
        entry.unit = unit.get();
        entry.handle = &unit;
        entry.id = unit->id;
        entry.key = keyOf(*unit);
        if (changes.sameList) {
            const Entry& old = before[i];
            if (old.unit != entry.unit || old.id != entry.id)
                changes.sameList = false;
            else if (!(old.key == entry.key))
                changes.changed.push_back(i);
        }
        ++i;
    }
    if (!changes.sameList)
        changes.changed.clear();
}

bool PlayerSight::sideOf(uint32_t owner) const
{
    return std::find(side_.begin(), side_.end(), owner) != side_.end();
}

bool PlayerSight::judge(const SightUnits& units, size_t i) const
{
    const Unit& unit = *units.now()[i].unit;
    if (state_.isUnitSeenWithoutViewer(playerId_, unit))
        return true;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    // Whichever unit of the side sees it: none farther than the widest sight can.
    const auto ofSide = [&](uint32_t owner) { return sideOf(owner); };
    return units.findNearOf(unit.position.x, unit.position.y, units.widestSight(), ofSide, [&](size_t j) {
        return state_.isUnitSeenByViewer(*units.now()[j].unit, unit, *map);
    });
}

void PlayerSight::judgeAll(const SightUnits& sightUnits)
{
    // The sides first: judging asks them.
    blockers_ = state_.getLosBlockers();
    const Teams& teams = state_.getTeams();
    teams_ = teams.teams;
    // The owners of the player's side: the player and its teammates.
    side_.assign(1, playerId_);
    for (const auto& [owner, team] : teams_) {
        if (static_cast<uint32_t>(owner) != playerId_ && teams.areTeammates(owner, static_cast<int32_t>(playerId_)))
            side_.push_back(static_cast<uint32_t>(owner));
    }
    const std::vector<Entry>& units = sightUnits.now();
    seen_.assign(units.size(), 0);
    visible_.clear();
    duplicates_ = !sightUnits.uniqueIds();
    for (size_t i = 0; i < units.size(); ++i) {
        seen_[i] = judge(sightUnits, i);
        if (seen_[i])
            visible_.push_back(units[i].id);
    }
    judged_ = true;
}

const std::vector<int32_t>& PlayerSight::update(const SightUnits& units)
{
    const std::vector<Entry>& before = units.before();
    const std::vector<Entry>& now = units.now();
    const Changes& changes = units.changes();
    if (!judged_ || duplicates_ || blockers_ != state_.getLosBlockers() || teams_ != state_.getTeams().teams) {
        judgeAll(units);
        return visible_;
    }
    if (!changes.sameList)
        return updateList(units);

    // Where the changed units of the player's side saw or now see from: the units there are judged
    // again, with the changed units themselves; every other unit keeps its flag.
    std::vector<Reach>& reach = reach_;
    reach.clear();
    for (const size_t i : changes.changed) {
        if (sideOf(now[i].key.playerId))
            reach.push_back({now[i].key.x, now[i].key.y, now[i].key.vision});
        if (sideOf(before[i].key.playerId))
            reach.push_back({before[i].key.x, before[i].key.y, before[i].key.vision});
    }
    bool flipped = false;
    // Each unit is judged on its own: the order of judging does not matter.
    marked_.resize(now.size(), 0);
    again_.clear();
    // An unchanged unit of the side stays seen: only the others are judged again.
    const auto mark = [&](size_t i) {
        if (!marked_[i] && !sideOf(now[i].key.playerId)) {
            marked_[i] = 1;
            again_.push_back(i);
        }
    };
    for (const size_t i : changes.changed) {
        marked_[i] = 1;
        again_.push_back(i);
    }
    const auto offSide = [&](uint32_t owner) { return !sideOf(owner); };
    for (const Reach& r : reach)
        units.forEachNearOf(r.x, r.y, r.vision, offSide, mark);
    // The changed units of the side that see now: only they can have brought an unchanged unit
    // into sight, and a unit no viewer saw before is seen now just when one of them sees it.
    const std::shared_ptr<HexMap> map = currentMap();
    viewers_.clear();
    for (const size_t i : changes.changed) {
        if (sideOf(now[i].key.playerId))
            viewers_.push_back(now[i].unit);
    }
    const auto seenByChanged = [&](const Unit& unit) {
        return map && std::any_of(viewers_.begin(), viewers_.end(), [&](const Unit* viewer) {
                   return state_.isUnitSeenByViewer(*viewer, unit, *map);
               });
    };
    for (size_t k = 0; k < again_.size(); ++k) {
        const size_t i = again_[k];
        marked_[i] = 0;
        char seen = 0;
        // The changed units lead again_; every other unit there is as it was.
        const bool changed = k < changes.changed.size();
        const Unit& unit = *now[i].unit;
        if (changed)
            seen = judge(units, i) ? 1 : 0;
        else if (state_.isUnitSeenWithoutViewer(playerId_, unit))
            seen = 1;
        else if (seenByChanged(unit))
            seen = 1;
        else if (seen_[i])
            seen = judge(units, i) ? 1 : 0; // whoever saw it may have been a changed unit
        flipped = flipped || seen != seen_[i];
        seen_[i] = seen;
    }
    if (flipped) {
        visible_.clear();
        for (size_t i = 0; i < now.size(); ++i) {
            if (seen_[i])
                visible_.push_back(now[i].id);
        }
    }
    return visible_;
}

const std::vector<int32_t>& PlayerSight::updateList(const SightUnits& units)
{
    const std::vector<Entry>& before = units.before();
    const std::vector<Entry>& now = units.now();
    // The changed units, and where the changed units of the player's side saw or now see.
    std::vector<char>& seen = nextSeen_;
    seen.assign(now.size(), 0);
    std::vector<char>& changedHere = judge_;
    changedHere.assign(now.size(), 0);
    // Where a changed unit of the player's side saw or sees from, and how far.
    std::vector<Reach>& reach = reach_;
    reach.clear();
    constexpr size_t none = SIZE_MAX;
    const auto changed = [&](size_t i, size_t old) {
        changedHere[i] = 1;
        if (sideOf(now[i].key.playerId))
            reach.push_back({now[i].key.x, now[i].key.y, now[i].key.vision});
        if (old != none && sideOf(before[old].key.playerId))
            reach.push_back({before[old].key.x, before[old].key.y, before[old].key.vision});
    };
    // Units sharing an id cannot be told apart by it: judge everything, as a plain scan does.
    if (!units.uniqueIds()) {
        judgeAll(units);
        return visible_;
    }
    // Where each id stood before (the first unit with it).
    wasAt_.build(before, [](const Entry& entry) { return entry.id; });
    for (size_t i = 0; i < now.size(); ++i) {
        const size_t old = wasAt_.find(now[i].id);
        if (old != none && before[old].key == now[i].key)
            seen[i] = seen_[old];
        else
            changed(i, old);
    }
    for (const Entry& entry : before) {
        size_t place = 0;
        if (!units.placeOf(entry.id, place) && sideOf(entry.key.playerId))
            reach.push_back({entry.key.x, entry.key.y, entry.key.vision});
    }

    visible_.clear();
    for (size_t i = 0; i < now.size(); ++i) {
        const Entry& entry = now[i];
        bool again = changedHere[i];
        for (size_t r = 0; r < reach.size() && !again; ++r) {
            const int distance = HexCoord::distance(entry.key.x, entry.key.y, reach[r].x, reach[r].y);
            again = distance >= 0 && static_cast<uint32_t>(distance) <= reach[r].vision;
        }
        if (again)
            seen[i] = judge(units, i);
        if (seen[i])
            visible_.push_back(entry.id);
    }
    seen_.swap(seen);
    return visible_;
}

} // namespace vx
