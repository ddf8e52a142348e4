#pragma once

#include "brask/Singleton.h"

#include <cstdint>

namespace vx {

// The random numbers of the visual effects (particle spreads, starburst directions): a small
// generator of our own, so that every platform draws the same sequence and tests can seed it.
// Not the game rules' generator: effects must never disturb the rules' sequence.
class GraphicsRandom : public Singleton<GraphicsRandom> {
public:
    GraphicsRandom() { seed(0x5eed); }

    void seed(uint64_t value);
    // A non-negative integer below 2^31.
    uint32_t nextInt();
    // A value in 0..1, both ends included.
    float unit();
    // lo when hi equals lo, else a value between them.
    float between(float lo, float hi);
    // -1..1.
    float signFactor() { return 2.0f * unit() - 1.0f; }

private:
    uint64_t next();

    uint64_t state_[2] = {};
};

} // namespace vx
