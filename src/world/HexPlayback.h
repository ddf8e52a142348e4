#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/PlaybackEvent.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>

namespace vx {

class HexState;

// The playback events of one turn, and their playing back on a game state over time. The list is
// in the order in which the events are to start; it is never sorted. The text of a playback holds
// only the events; the rest is the run-time state of playing it, which its owner sets.
class HexPlayback : public Persistable {
    VX_PERSISTABLE(HexPlayback)

public:
    static void bindFields(ObjectBinder<HexPlayback>& b) { b.bind("events", &HexPlayback::events); }

    // Events not yet started; the head starts next.
    std::list<std::shared_ptr<PlaybackEvent>> events;
    // Started and not yet finished, in start order. Not stored.
    std::list<std::shared_ptr<PlaybackEvent>> running;
    PlaybackHolds holds;
    bool playing = false;
    // Seconds since the playback was started.
    float elapsed = 0.0f;
    // Running events that hold every other event back.
    int32_t blockingCount = 0;
    // Players reported eliminated (player id -> killer id, 0: surrendered) by events started since
    // the owner last emptied it.
    std::map<uint32_t, uint32_t> eliminations;
    // The state the events act on; not owned. The owner sets it before the first step or view.
    HexState* state = nullptr;
};

} // namespace vx
