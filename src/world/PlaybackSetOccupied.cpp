/*
 * Marks a building as occupied or left, both on its display and in the unit itself. Viewers who
 * see the building get the event, with the occupier's id blanked if that unit is hidden from them.
 */
#include "world/PlaybackSetOccupied.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackSetOccupied)
VX_REGISTER_PERSISTABLE(PlaybackSetOccupied)

bool PlaybackSetOccupied::canApply(int32_t now, HexState& state, bool& error)
{
    error = false;
    // Tested before the tick, so a missing building is an error even when the event is not yet
    // due.
    if (!findUnit(state, buildingId)) {
        errorText = "PlaybackSetOccupied tick: " + std::to_string(tick) + " buildingId " + std::to_string(buildingId) +
                    " not found";
        error = true;
        return false;
    }
    return now >= tick;
}

bool PlaybackSetOccupied::apply(HexState& state)
{
    auto building = findUnit(state, buildingId);
    if (!building)
        return false;
    building->getDisplay()->setOccupied(occupied, occupierId);
    building->occupied = occupied;
    return true;
}

bool PlaybackSetOccupied::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto building = unitForView(state, buildingId);
    if (!building)
        return false;
    if (isUnitSeen(state, viewerId, *building)) {
        // An unseen occupier becomes 0, so the view does not give away its id.
        const int32_t seenOccupier = isUnitIdSeen(state, occupierId, viewerId) ? occupierId : 0;
        view.push_back(std::make_shared<PlaybackSetOccupied>(viewTick, occupied, seenOccupier, buildingId));
    }
    return true;
}

} // namespace vx
