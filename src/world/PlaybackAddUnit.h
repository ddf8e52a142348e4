#pragma once

#include "world/PlaybackEvent.h"
#include "world/Unit.h"

#include <memory>

namespace vx {

// A unit enters play. The event keeps the unit object it was given: orders hand it a copy of
// their own.
class PlaybackAddUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackAddUnit)

public:
    static void bindFields(ObjectBinder<PlaybackAddUnit>& b)
    {
        b.bind("unit", &PlaybackAddUnit::unit).base<PlaybackEvent>();
    }

    PlaybackAddUnit() = default;
    PlaybackAddUnit(int32_t tick, std::shared_ptr<Unit> unit) : PlaybackEvent(tick), unit(std::move(unit)) {}

    std::shared_ptr<Unit> unit;
};

} // namespace vx
