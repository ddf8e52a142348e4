#pragma once

#include "world/PlaybackEvent.h"
#include "world/Unit.h"

#include <cstdint>
#include <memory>

namespace vx {

// A unit enters play, complete with id, owner and position. The event keeps its unit untouched: each state it is
// applied to gets a copy of its own.
class PlaybackAddUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackAddUnit)

public:
    template <BinderOf<PlaybackAddUnit> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unit", &PlaybackAddUnit::unit)
            .template base<PlaybackEvent>();
    }

    // Inserts a copy of the unit; fails without a unit or when the hex does not take it.
    bool apply(HexState& state) override;
    // Nothing of its own: the unit reaches a view when it comes into the player's sight.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    PlaybackAddUnit() = default;
    PlaybackAddUnit(int32_t tick, std::shared_ptr<Unit> unit)
        : PlaybackEvent(tick), unit(std::move(unit))
    {
    }

    std::shared_ptr<Unit> unit;
};

} // namespace vx
