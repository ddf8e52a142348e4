#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A building is occupied by a unit or left.
class PlaybackSetOccupied : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackSetOccupied)

public:
    template <BinderOf<PlaybackSetOccupied> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("occupied", &PlaybackSetOccupied::occupied)
            .bind("occupierId", &PlaybackSetOccupied::occupierId)
            .bind("buildingId", &PlaybackSetOccupied::buildingId)
            .template base<PlaybackEvent>();
    }

    // Seen with the building; the occupier only when the player sees it too.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    // At the tick once the building is present; a missing building is an error.
    bool canApply(int32_t now, HexState& state, bool& error) override;
    bool apply(HexState& state) override;
    PlaybackSetOccupied() = default;
    PlaybackSetOccupied(int32_t tick, bool occupied, int32_t occupierId, int32_t buildingId)
        : PlaybackEvent(tick), occupied(occupied), occupierId(occupierId), buildingId(buildingId)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    bool occupied = false;
    int32_t occupierId = 0;
    int32_t buildingId = 0;
};

} // namespace vx
