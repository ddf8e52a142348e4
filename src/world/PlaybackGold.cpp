/*
 * Shows earned gold over a unit once it is idle, without changing any balance.
 */
#include "world/PlaybackGold.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackGold)
VX_REGISTER_PERSISTABLE(PlaybackGold)

bool PlaybackGold::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackGold::apply(HexState& state)
{
    auto unit = findUnit(state, unitId);
    // The display is optional: without a unit or display the event passes silently and still
    // succeeds.
    if (unit && unit->getDisplay())
        unit->getDisplay()->goldEarned(gold);
    return true;
}

bool PlaybackGold::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto unit = unitForView(state, unitId);
    if (!unit)
        return false;
    // Ownership decides here, not sight, so other players who see the unit learn nothing of the
    // gold.
    if (unit->playerId == viewerId)
        view.push_back(std::make_shared<PlaybackGold>(viewTick, gold, unitId));
    return true;
}

} // namespace vx
