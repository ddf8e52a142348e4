#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/KillRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexState;
class PlaybackEvent;
class UnitIdMap;

using PlaybackEvents = std::vector<std::shared_ptr<PlaybackEvent>>;
using KillList = std::vector<KillRecord>;

// One instruction of one player for one turn. The client sends a turn's orders as an Orders
// document; the turn processing reads them back by class name and applies them one at a time to
// the game state.
class Order : public Persistable {
public:
    static constexpr const char* staticClassName = "Order";

    // Applies the order of the player to the state; messages to the player and units entering or
    // leaving play go to events (all at tick 0). False: the state could not take the order, and
    // the turn's processing fails.
    virtual bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
                       uint32_t& seed) = 0;

protected:
    // A message to the ordering player, shown when the turn is played back.
    static void tellPlayer(PlaybackEvents& events, uint32_t playerId, const std::string& text);
};

} // namespace vx
