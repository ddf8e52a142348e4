#include "world/cards/UnitSwap.h"

#include "brask/Trace.h"
#include "world/HexState.h"

#include <algorithm>
#include <iterator>

namespace vx {

bool UnitSwap::swap(HexState& state, const std::shared_ptr<Unit>& leaving, const std::shared_ptr<Unit>& newcomer)
{
    const auto place = std::find(state.units.begin(), state.units.end(), leaving);
    const auto index = std::distance(state.units.begin(), place);
    const HexCoord hex = leaving->position;
    const int32_t orientation = leaving->orientation;
    state.removeUnit(leaving->id);
    if (state.insertUnit(hex, 3, newcomer))
        return true;

    Trace::print("unit %d could not take the place of unit %d, which stays in play", newcomer->id, leaving->id);
    // Without a display of its own the unit still belongs in play.
    if (!state.insertUnit(hex, orientation, leaving)) {
        leaving->setPosition(hex);
        leaving->orientation = orientation;
        state.units.push_back(leaving);
    }
    // Back to its old place in the list, so the turn's unit order is unchanged.
    const auto target = std::next(state.units.begin(), std::min<std::ptrdiff_t>(index, state.units.size() - 1));
    state.units.splice(target, state.units, std::prev(state.units.end()));
    return false;
}

} // namespace vx
