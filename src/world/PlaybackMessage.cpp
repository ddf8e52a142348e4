#include "world/PlaybackMessage.h"

namespace vx {

VX_REGISTER_PERSISTABLE(PlaybackMessage)

void PlaybackMessage::bindFields(ObjectBinder<PlaybackMessage>& b)
{
    b.bind("playerId", &PlaybackMessage::playerId)
        .bind("message", &PlaybackMessage::message)
        .bind("resource", &PlaybackMessage::resource)
        .bind("waitForUnitId", &PlaybackMessage::waitForUnitId)
        .base<PlaybackEvent>();
}

} // namespace vx
