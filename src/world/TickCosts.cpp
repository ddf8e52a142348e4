#include "world/TickCosts.h"

#include "brask/Trace.h"
#include "world/GameParameters.h"

#include <algorithm>
#include <limits>

namespace vx {

namespace {

int32_t clampToInt(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

std::vector<int32_t> TickCosts::sequence(int32_t count, int32_t turns)
{
    std::vector<int32_t> costs;
    assignSequence(costs, count, turns);
    return costs;
}

void TickCosts::assignSequence(std::vector<int32_t>& costs, int32_t count, int32_t turns)
{
    costs.clear();
    if (count <= 0)
        return;
    if (count > maxEntries) {
        Trace::print("rate of %d in %d turns has too many steps, ignored", count, turns);
        return;
    }
    const int64_t total = int64_t{GameParameters::instance()->ticksPerTurn} * turns;
    const int64_t base = total / count; // truncates toward zero, as the rules expect
    costs.assign(static_cast<size_t>(count), clampToInt(base));
    // The remainder goes one tick each to the first entries; nothing for a remainder <= 0.
    const int64_t remainder = total - base * count;
    for (int64_t i = 0; i < remainder; ++i)
        costs[static_cast<size_t>(i)] = clampToInt(base + 1);
}

} // namespace vx
