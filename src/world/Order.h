#pragma once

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
};

} // namespace vx
