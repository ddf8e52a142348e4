#pragma once

#include "world/PlaybackEvent.h"
#include "world/UnitBuff.h"

#include <cstdint>
#include <memory>

namespace vx {

// A unit receives a buff. Copies of the event share the buff object; the unit gets a copy of its own.
class PlaybackBuff : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackBuff)

public:
    static void bindFields(ObjectBinder<PlaybackBuff>& b)
    {
        b.bind("unitId", &PlaybackBuff::unitId)
            .bind("buff", &PlaybackBuff::buff)
            .base<PlaybackEvent>();
    }

    PlaybackBuff() = default;
    PlaybackBuff(int32_t tick, uint32_t unitId, std::shared_ptr<UnitBuff> buff)
        : PlaybackEvent(tick), unitId(unitId), buff(std::move(buff))
    {
    }

    uint32_t unitId = 0;
    std::shared_ptr<UnitBuff> buff;
};

} // namespace vx
