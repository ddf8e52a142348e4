/*
 * Wraps a text for one player in a playback message and appends it to the turn's events.
 */
#include "world/Order.h"

#include "world/PlaybackMessage.h"

namespace vx {

void Order::tellPlayer(PlaybackEvents& events, uint32_t playerId, const std::string& text)
{
    events.push_back(std::make_shared<PlaybackMessage>(0, static_cast<int32_t>(playerId), text, "", 0));
}

} // namespace vx
