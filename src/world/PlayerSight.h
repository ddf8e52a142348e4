#pragma once

#include "world/HexCoord.h"
#include "world/IdPlaces.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace vx {

class HexState;
class SightUnits;
class Unit;

// The units one player sees of a state (HexState::visibleUnitIds), kept up to date while the state
// changes one event at a time. Only the units an event changed are judged again: a changed unit
// itself, and every unit within sight of a changed unit of the player's side, before or after. A
// change of the sight blockers or the sides judges everything again.
class PlayerSight {
public:
    PlayerSight(HexState& state, uint32_t playerId);

    // What a unit's being seen, and its seeing, depend on of the unit itself; the position as plain
    // numbers, cheap to copy and compare.
    struct Key {
        int32_t x = 0;
        int32_t y = 0;
        uint32_t playerId = 0;
        uint32_t vision = 0;
        int32_t hideRange = 0;
        bool seesHidden = false;
        bool hides = false;
        bool blind = false;
        bool alwaysVisible = false;
        bool pow = false;
        bool operator==(const Key&) const = default;
    };
    // One unit of the state with its key, in the state's order.
    struct Entry {
        const Unit* unit = nullptr;
        // The state's own pointer to the unit, in its list.
        const std::shared_ptr<Unit>* handle = nullptr;
        int32_t id = 0;
        Key key;
    };

    // What changed between two takings of the units, worked out once for every player's sight.
    struct Changes {
        // The same units in the same order; only then does changed say anything.
        bool sameList = false;
        // The units whose key changed, by their place in the list, ascending.
        std::vector<size_t> changed;
    };

    // The state's units in its order with what their sight depends on, and what changed since
    // before (the previous taking; empty at the first), in one pass. Taken once after a change, it
    // serves the update of every player's sight of the same state.
    static void takeUnits(const HexState& state, const std::vector<Entry>& before, std::vector<Entry>& out,
                          Changes& changes);
    // Brings the sight up to date with the state; the ids seen, in the state's unit order. units
    // is what was taken of the state as it is now, and of it before this sight's previous update
    // (none at the first).
    const std::vector<int32_t>& update(const SightUnits& units);
    const std::vector<int32_t>& visibleIds() const { return visible_; }
    // Whether each unit of the last update's list is seen, by its place in the list.
    const std::vector<char>& seenByPlace() const { return seen_; }
    static Key keyOf(const Unit& unit);

private:
    bool sideOf(uint32_t owner) const;
    // HexState::isUnitVisibleTo of the unit at place i, asking only the units near enough to see it.
    bool judge(const SightUnits& units, size_t i) const;
    void judgeAll(const SightUnits& units);
    // The units of a new or shortened list: each unit matched with its entry before by id.
    const std::vector<int32_t>& updateList(const SightUnits& units);

    HexState& state_;
    uint32_t playerId_;
    bool judged_ = false;
    // Units sharing an id at the last update: they cannot be told apart by it.
    bool duplicates_ = false;
    // Whether each unit of the previous update was seen, in its order.
    std::vector<char> seen_;
    // The next update's flags, the units it judges again and where changed units of the side see
    // from, kept to spare allocations per event.
    std::vector<char> nextSeen_;
    std::vector<char> judge_;
    struct Reach {
        int32_t x;
        int32_t y;
        uint32_t vision;
    };
    std::vector<Reach> reach_;
    // The places judged again by one update, and the mark of each place of the list.
    std::vector<size_t> again_;
    std::vector<const Unit*> viewers_;
    // Where each id stood in the taking before.
    IdPlaces wasAt_;
    std::vector<char> marked_;
    std::vector<HexCoord> blockers_;
    std::map<int32_t, int32_t> teams_;
    // The owners whose units see for the player, from teams_.
    std::vector<uint32_t> side_;
    std::vector<int32_t> visible_;
};

} // namespace vx
