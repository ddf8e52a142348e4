#pragma once

#include "world/PlaybackEvent.h"

#include <cstdint>
#include <string>

namespace vx {

// A text for a player's chat log, or a mission dialog, shown when the turn is played back.
class PlaybackMessage : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackMessage)

public:
    static void bindFields(ObjectBinder<PlaybackMessage>& b);

    PlaybackMessage() = default;
    PlaybackMessage(int32_t tick, int32_t playerId, std::string message, std::string resource, int32_t waitForUnitId)
        : PlaybackEvent(tick), playerId(playerId), message(std::move(message)), resource(std::move(resource)),
          waitForUnitId(waitForUnitId)
    {
    }

    int32_t playerId = 0; // 0: every player
    std::string message;
    std::string resource; // a mission dialog; empty: none
    int32_t waitForUnitId = 0;
};

} // namespace vx
