#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/PlaybackEvent.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace vx {

class HexState;

// The playback events of one turn, and their playing back on a game state over time. The list is
// in the order in which the events are to start; it is never sorted. The text of a playback holds
// only the events; the rest is the run-time state of playing it, which its owner sets.
class HexPlayback : public Persistable {
    VX_PERSISTABLE(HexPlayback)

public:
    template <BinderOf<HexPlayback> Binder>
    static void bindFields(Binder& b) { b.bind("events", &HexPlayback::events); }

    // One step of the playback, dt seconds after the last: releases expired holds, finishes the
    // events that stopped running and, unless a dialog holds it back, starts at most one event (the
    // head, once ready). refreshFogOfWar: the event started asks for it. error: the event failed to
    // start, and the caller aborts the playback. False once everything has started, finished and
    // been released and every unit is idle. Does nothing while not playing.
    bool applyEvents(float dt, bool& refreshFogOfWar, bool& error);
    // Appends what the player may see of every event, replaying the events on state: for each
    // event its own contribution, then the units that went out of and came into the player's
    // sight, all at the event's tick. False as soon as an event does not fit the state; what was
    // appended stays. The events themselves do not change.
    bool filterForPlayer(uint32_t playerId, PlaybackEvents& view);
    // The same for several players in one replay: views[i] receives what playerIds[i] may see.
    bool filterForPlayers(const std::vector<uint32_t>& playerIds, std::vector<PlaybackEvents>& views);
    // A turn watched again: the mission's dialogs were read the first time it played, and one
    // opened again would hold the playback and tell the story as new. The rest stays.
    void leaveOutDialogs();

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

private:
    // The head whose readiness error was reported last: reported once, not on every step.
    std::weak_ptr<PlaybackEvent> reportedError_;
};

} // namespace vx
