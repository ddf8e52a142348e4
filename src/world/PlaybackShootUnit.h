#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit fires at a unit. The damage is applied when the shot has played.
class PlaybackShootUnit : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackShootUnit)

public:
    template <BinderOf<PlaybackShootUnit> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackShootUnit::unitId)
            .bind("targetId", &PlaybackShootUnit::targetId)
            .bind("damage", &PlaybackShootUnit::damage)
            .bind("criticalHit", &PlaybackShootUnit::criticalHit)
            .bind("fatal", &PlaybackShootUnit::fatal)
            .template base<PlaybackEvent>();
    }

    // Fires the shot and holds the target until the shot has played.
    bool apply(HexState& state) override;
    // Releases the target and applies the damage.
    void finish(HexState& state) override;
    // A hidden shooter shows for the shot; a shot at a hidden target goes to the ground.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    // At the tick once shooter and target are both present and idle.
    bool canApply(int32_t now, HexState& state, bool& error) override;
    bool isRunning(HexState& state) override;
    // Keeps the target busy for another tenth of a second.
    void holdUnits(HexState& state, PlaybackHolds& holds) override;
    PlaybackShootUnit() = default;
    PlaybackShootUnit(int32_t tick, int32_t unitId, int32_t targetId, int32_t damage, bool criticalHit, bool fatal)
        : PlaybackEvent(tick), unitId(unitId), targetId(targetId), damage(damage), criticalHit(criticalHit),
          fatal(fatal)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    int32_t unitId = 0;
    int32_t targetId = 0;
    int32_t damage = 0;
    bool criticalHit = false;
    bool fatal = false;
};

} // namespace vx
