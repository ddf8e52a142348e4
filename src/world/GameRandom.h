#pragma once

#include <cstdint>

namespace vx {

// The game's random generator. The seed is one unsigned 32-bit value owned by the game state and
// advanced in place by every rule that needs chance, so a turn is fully determined by the state.
class GameRandom {
public:
    // seed = seed * 69069 + 5 (mod 2^32); answers the new seed.
    static uint32_t step(uint32_t& seed)
    {
        seed = seed * 69069u + 5u;
        return seed;
    }
    // Steps the seed and answers the new value modulo range. A range of 0 answers the new value
    // itself, so no draw can divide by zero.
    static uint32_t next(uint32_t& seed, uint32_t range)
    {
        const uint32_t value = step(seed);
        return range == 0 ? value : value % range;
    }
};

} // namespace vx
