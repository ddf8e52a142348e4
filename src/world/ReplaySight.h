#pragma once

#include "world/HexCoord.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vx {

class HexState;
class PlayerSight;
class SightUnits;
class Unit;

// What a replay of a turn knows while it filters the events for the players: the units with their
// sight keys and each followed player's sight, both up to date with the state after every event.
// The events ask it instead of looking at every unit of the state.
class ReplaySight {
public:
    ReplaySight(const SightUnits& units, const std::vector<uint32_t>& playerIds, const std::vector<PlayerSight>& sights)
        : units_(units)
        , playerIds_(playerIds)
        , sights_(sights)
    {
    }

    const SightUnits& units() const { return units_; }
    // HexState::isUnitVisibleTo as the player's sight judged it; nothing when the player's sight is
    // not followed or the unit is not one of the state's.
    std::optional<bool> seen(uint32_t playerId, const Unit& unit) const;
    // HexState::canPlayerSeeHex, asking only the units near enough to the hex.
    bool seesHex(HexState& state, uint32_t playerId, const HexCoord& hex) const;
    // PlaybackEvent::findUnit from the units as taken, while the replay has the list of units as it
    // took them (settled, and as many units): false when it cannot answer.
    bool findUnit(const HexState& state, int32_t unitId, std::shared_ptr<Unit>& out) const;
    // The list is as last taken from the taking until an event has been applied; an event's apply
    // finds its units before it adds or removes one.
    void setSettled(bool settled) { settled_ = settled; }
    // False when no unit of the state pursues; kept up to date by the replay.
    bool mayHavePursuers() const { return mayHavePursuers_; }
    void setMayHavePursuers(bool may) { mayHavePursuers_ = may; }

private:
    const SightUnits& units_;
    const std::vector<uint32_t>& playerIds_;
    const std::vector<PlayerSight>& sights_;
    bool mayHavePursuers_ = true;
    bool settled_ = false;
};

} // namespace vx
