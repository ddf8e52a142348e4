#pragma once

#include "app/game/GameAction.h"

#include <cstdint>

namespace vx {

// Gives one of the local player's units an order from a unit menu or panel: its path entered
// (right clicks extend it), its orders cleared, a priority target aimed at, or its cargo unloaded.
// Its rule: the turn takes orders (canOrder) and the unit is in the edit state and the local
// player's.
class OrderUnit : public GameAction {
public:
    enum class Kind { enterPath, clearOrders, aim, unload };

    OrderUnit(int32_t unitId, Kind kind);

    bool can() const override;

private:
    const char* name() const override { return "order a unit"; }
    ActOutcome act() override;

    int32_t unitId_;
    Kind kind_;
};

} // namespace vx
