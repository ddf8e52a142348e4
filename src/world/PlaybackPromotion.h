#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>
#include <string>

namespace vx {

// A player rises in rank.
class PlaybackPromotion : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackPromotion)

public:
    template <BinderOf<PlaybackPromotion> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("playerId", &PlaybackPromotion::playerId)
            .bind("rank", &PlaybackPromotion::rank)
            .template base<PlaybackEvent>();
    }

    PlaybackPromotion() = default;
    PlaybackPromotion(int32_t tick, uint32_t playerId, int32_t rank)
        : PlaybackEvent(tick), playerId(playerId), rank(rank)
    {
    }

    // "Private" to "General of the Army" for ranks 0 to 20; "unknown" for any other.
    static std::string rankName(int32_t rank);

    // Logs the promotion; the viewed player's own also queues a postcard.
    bool apply(HexState& state) override;
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;

    uint32_t playerId = 0;
    int32_t rank = 0;
};

} // namespace vx
