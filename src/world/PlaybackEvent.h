#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>

namespace vx {

// One thing that happened during a turn, at a tick of the turn. Events are stored and sent as the
// elements of a turn's playback; each kind writes its own keys, then "tick".
class PlaybackEvent : public Persistable {
public:
    static constexpr const char* staticClassName = "PlaybackEvent";
    static void bindFields(ObjectBinder<PlaybackEvent>& b) { b.bind("tick", &PlaybackEvent::tick); }

    PlaybackEvent() = default;
    explicit PlaybackEvent(int32_t tick) : tick(tick) {}

    int32_t tick = 0;
};

} // namespace vx
