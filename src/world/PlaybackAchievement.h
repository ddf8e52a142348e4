#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>
#include <string>

namespace vx {

// A player earns an achievement.
class PlaybackAchievement : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackAchievement)

public:
    template <BinderOf<PlaybackAchievement> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("playerId", &PlaybackAchievement::playerId)
            .bind("achievement", &PlaybackAchievement::achievement)
            .template base<PlaybackEvent>();
    }

    PlaybackAchievement() = default;
    PlaybackAchievement(int32_t tick, uint32_t playerId, std::string achievement)
        : PlaybackEvent(tick), playerId(playerId), achievement(std::move(achievement))
    {
    }

    // Logs the achievement with its name and experience value; the viewed player's own also
    // queues a postcard.
    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;

    uint32_t playerId = 0;
    std::string achievement;
};

} // namespace vx
