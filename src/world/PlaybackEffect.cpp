/*
 * Runs a visual effect on a hex and blocks the listed units meanwhile. apply creates the display
 * and raises the busy counts, isRunning follows the display, and finish lowers the counts again,
 * so the unit list must stay the same in between.
 */
#include "world/PlaybackEffect.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackEffect)
VX_REGISTER_PERSISTABLE(PlaybackEffect)

bool PlaybackEffect::canApply(int32_t, HexState&, bool& error)
{
    error = false;
    return true;
}

bool PlaybackEffect::apply(HexState& state)
{
    const auto& factory = state.getDisplayFactory();
    // Without a factory or a display the event fails before any busy count is raised.
    effectDisplay = factory ? factory->createEffectDisplay(coord, resource) : nullptr;
    if (!effectDisplay)
        return false;
    for (uint32_t id : units) {
        if (auto unit = findUnit(state, static_cast<int32_t>(id)))
            ++unit->busyCount;
    }
    return true;
}

bool PlaybackEffect::isRunning(HexState&)
{
    return effectDisplay && !effectDisplay->isFinished();
}

// Undoes the increments of a successful apply; an id listed twice is raised twice and lowered
// twice.
void PlaybackEffect::finish(HexState& state)
{
    for (uint32_t id : units) {
        if (auto unit = findUnit(state, static_cast<int32_t>(id)))
            --unit->busyCount;
    }
}

bool PlaybackEffect::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    bool seen = isHexSeen(state, viewerId, coord);
    for (int direction = 0; !seen && direction < HexCoord::directionCount; ++direction)
        seen = isHexSeen(state, viewerId, coord.neighbour(direction));
    if (!seen)
        return true;
    auto copy = std::make_shared<PlaybackEffect>(viewTick, resource, coord);
    // The copy may end up with no units at all, and the effect is still shown.
    for (uint32_t id : units) {
        if (isUnitIdSeen(state, static_cast<int32_t>(id), viewerId))
            copy->units.push_back(id);
    }
    view.push_back(copy);
    return true;
}

} // namespace vx
