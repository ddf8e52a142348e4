#pragma once

#include "brask/io/ObjectBinder.h"

namespace vx {

// One instruction of one player for one turn. The client sends a turn's orders as an Orders
// document; the turn processing reads them back by class name and applies them one at a time to
// the game state.
class Order : public Persistable {
public:
    static constexpr const char* staticClassName = "Order";
};

} // namespace vx
