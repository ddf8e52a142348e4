#pragma once

#include "brask/Trace.h"
#include "brask/io/ObjectBinder.h"
#include "world/KillRecord.h"

#include <cstdint>
#include <memory>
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

    // Carries the order out for the player: changes the state, appends the playback events and
    // the kills it caused, and draws from seed. False fails the turn. A kind that cannot be carried
    // out answers false.
    virtual bool apply(uint32_t /*playerId*/, HexState& /*state*/, UnitIdMap& /*ids*/, PlaybackEvents& /*events*/,
                       KillList& /*kills*/, uint32_t& /*seed*/)
    {
        Trace::print("order %s cannot be applied", getClassName());
        return false;
    }
};

} // namespace vx
