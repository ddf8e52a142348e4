#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>

namespace vx {

// A unit changes owner; owner 0 leaves it neutral.
class PlaybackSetOwner : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackSetOwner)

public:
    template <BinderOf<PlaybackSetOwner> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("unitId", &PlaybackSetOwner::unitId)
            .bind("playerId", &PlaybackSetOwner::playerId)
            .template base<PlaybackEvent>();
    }

    // Logs the capture and gives the unit its new owner.
    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    // The game-log line of the capture of a unit that belonged to oldOwner.
    std::string logLine(uint32_t oldOwner, const std::string& unitFullName) const;
    bool canApply(int32_t now, HexState& state, bool& error) override;

    PlaybackSetOwner() = default;
    PlaybackSetOwner(int32_t tick, int32_t unitId, int32_t playerId)
        : PlaybackEvent(tick), unitId(unitId), playerId(playerId)
    {
    }

    bool refreshesFogOfWar() const override { return false; }
    int32_t unitId = 0;
    int32_t playerId = 0;
};

} // namespace vx
