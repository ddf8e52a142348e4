#pragma once

#include <cstdint>
#include <vector>

namespace vx {

// Tick-cost sequences: a rate of `count` events in `turns` turns becomes `count` costs in ticks that
// add up to turns * ticksPerTurn, the larger entries first ((3, 1) gives 34, 33, 33).
class TickCosts {
public:
    // Longest sequence built. Rates come from stored game states; a count beyond this would only
    // give entries of 0 and 1 while costing memory in proportion to a number read from outside.
    static constexpr int32_t maxEntries = 10000;

    // The sequence of count events in turns turns; empty when count <= 0, and empty with a trace
    // line when count is above maxEntries. Sums beyond the 32-bit range are clamped, never wrapped.
    static std::vector<int32_t> sequence(int32_t count, int32_t turns);
    // The same sequence in costs, in the room it has: a weapon restored again and again keeps its
    // sequence's storage.
    static void assignSequence(std::vector<int32_t>& costs, int32_t count, int32_t turns);
};

} // namespace vx
