#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit takes damage without a shooter. The damage is applied when the display has shown it.
class PlaybackDirectDamage : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackDirectDamage)

public:
    template <BinderOf<PlaybackDirectDamage> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackDirectDamage::unitId)
            .bind("damage", &PlaybackDirectDamage::damage)
            .bind("criticalHit", &PlaybackDirectDamage::criticalHit)
            .bind("fatal", &PlaybackDirectDamage::fatal)
            .template base<PlaybackEvent>();
    }

    // Applies the damage.
    void finish(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    bool canApply(int32_t now, HexState& state, bool& error) override;
    // Shows the damage; the world model takes it when the display is done.
    bool apply(HexState& state) override;
    bool isRunning(HexState& state) override;
    // Keeps the unit busy for another second.
    void holdUnits(HexState& state, PlaybackHolds& holds) override;
    PlaybackDirectDamage() = default;
    PlaybackDirectDamage(int32_t tick, int32_t unitId, int32_t damage, bool criticalHit, bool fatal)
        : PlaybackEvent(tick), unitId(unitId), damage(damage), criticalHit(criticalHit), fatal(fatal)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    int32_t unitId = 0;
    int32_t damage = 0;
    bool criticalHit = false;
    bool fatal = false;
};

} // namespace vx
