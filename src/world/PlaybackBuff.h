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
    template <BinderOf<PlaybackBuff> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackBuff::unitId)
            .bind("buff", &PlaybackBuff::buff)
            .template base<PlaybackEvent>();
    }

    // Gives the unit a copy of the buff; a missing unit changes nothing, a missing buff fails.
    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    // At the tick, once the unit is idle; a missing unit does not hold the event.
    bool canApply(int32_t now, HexState& state, bool& error) override;
    PlaybackBuff() = default;
    PlaybackBuff(int32_t tick, uint32_t unitId, std::shared_ptr<UnitBuff> buff)
        : PlaybackEvent(tick), unitId(unitId), buff(std::move(buff))
    {
    }

    uint32_t unitId = 0;
    std::shared_ptr<UnitBuff> buff;
};

} // namespace vx
