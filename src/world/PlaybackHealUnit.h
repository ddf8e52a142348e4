/*
 * Declares the event that gives hit points back to one unit; its amount and unit id are bound by
 * name, together with the base event's own fields.
 */
#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit is healed; -1 heals fully.
class PlaybackHealUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackHealUnit)

public:
    template <BinderOf<PlaybackHealUnit> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("hitPoints", &PlaybackHealUnit::hitPoints)
            .bind("unitId", &PlaybackHealUnit::unitId)
            .template base<PlaybackEvent>();
    }

    // Heals the unit when it is there (-1: fully).
    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;

    PlaybackHealUnit() = default;
    // All three parameters are int32_t, so swapped arguments still compile; the amount comes
    // before the unit id here.
    PlaybackHealUnit(int32_t tick, int32_t hitPoints, int32_t unitId)
        : PlaybackEvent(tick), hitPoints(hitPoints), unitId(unitId)
    {
    }

    int32_t hitPoints = 0;
    int32_t unitId = 0;
};

} // namespace vx
