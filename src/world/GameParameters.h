#pragma once

#include "brask/Singleton.h"

#include <cstdint>

namespace vx {

// Fixed figures of the game rules, shared by turn processing and the unit and weapon rules.
class GameParameters : public Singleton<GameParameters> {
public:
    // Processing ticks in which one turn is resolved. Rates of x per y turns become cyclic tick-cost
    // sequences that add up to y * ticksPerTurn.
    int32_t ticksPerTurn = 100;
};

} // namespace vx
