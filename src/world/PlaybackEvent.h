#pragma once

#include "brask/io/ObjectBinder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexCoord;
class HexState;
class PlaybackEvent;
class Unit;

// A unit kept busy for a while after an event finished: its busy count is lowered once the time
// has run out.
struct PlaybackHold {
    int32_t unitId = 0;
    float remaining = 0.0f; // seconds
};
using PlaybackHolds = std::vector<PlaybackHold>;
using PlaybackEvents = std::vector<std::shared_ptr<PlaybackEvent>>;

// One thing that happened during a turn, at a tick of the turn. Events are stored and sent as the
// elements of a turn's playback; each kind writes its own keys, then "tick". The playback treats
// the tick as a due time in milliseconds.
//
// During playback the head of the playback is asked canApply each step; once ready it is applied,
// then asked isRunning each step until it answers false, then finished and its units held. While a
// player's view is built each event adds what the player may see of it (addToView, on the state
// before the event), then is applied and finished at once.
class PlaybackEvent : public Persistable {
public:
    static constexpr const char* staticClassName = "PlaybackEvent";
    template <BinderOf<PlaybackEvent> Binder>
    static void bindFields(Binder& b) { b.bind("tick", &PlaybackEvent::tick); }

    PlaybackEvent() = default;
    explicit PlaybackEvent(int32_t tick) : tick(tick) {}

    // Ready to start at playback time now (milliseconds). error is set, with errorText, when the
    // event can never become ready as it stands.
    virtual bool canApply(int32_t now, HexState& state, bool& error);
    // Starts the event; false when it cannot be carried out.
    virtual bool apply(HexState& state) = 0;
    virtual bool isRunning(HexState& /*state*/) { return false; }
    // No other event may start while this one runs.
    virtual bool waitsForDialog() const { return false; }
    virtual void finish(HexState& /*state*/) {}
    // The event reports that playerId was eliminated by killerId (0: he surrendered).
    virtual bool elimination(uint32_t& /*playerId*/, uint32_t& /*killerId*/) const { return false; }
    virtual void holdUnits(HexState& /*state*/, PlaybackHolds& /*holds*/) {}
    virtual bool refreshesFogOfWar() const { return true; }
    // Appends new events: what playerId may see of this event, stamped with tick. False when the
    // event does not fit the state (its unit is missing); the whole view then fails.
    virtual bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) = 0;
    // The one unit whose sight or being seen applying and finishing the event may change, when it
    // changes nothing else of the sort: neither the list of units nor another unit; nor does it
    // start a pursuit. False when it may change more; a view's replay then looks at every unit
    // again.
    virtual bool changesOneUnit(int32_t& /*unitId*/) const { return false; }

    // The first unit of the state with that id; null when it is missing.
    static std::shared_ptr<Unit> findUnit(const HexState& state, int32_t unitId);
    // HexState::isUnitVisibleTo, isUnitIdVisibleTo and canPlayerSeeHex, answered by the replay's
    // sight of the players while a replay filters the events.
    static bool isUnitSeen(HexState& state, uint32_t playerId, const Unit& unit);
    static bool isUnitIdSeen(HexState& state, int32_t unitId, uint32_t playerId);
    static bool isHexSeen(HexState& state, uint32_t playerId, const HexCoord& hex);

    int32_t tick = 0;
    // Why canApply reported an error; not stored.
    std::string errorText;

protected:
    // Ready at the tick once the unit is present and idle; a missing unit keeps the event waiting.
    bool readyWhenIdle(int32_t now, HexState& state, int32_t unitId, bool& error) const;
    // The unit a view needs; null, with the trace "unit %d not found for fow check", when missing.
    static std::shared_ptr<Unit> unitForView(const HexState& state, int32_t unitId);
    // The unit is present and busy.
    static bool isUnitBusy(const HexState& state, int32_t unitId);
    // The view of most unit events: false, traced, for a missing unit; the copy when the player
    // sees the unit.
    static bool addWhenUnitSeen(int32_t unitId, uint32_t playerId, HexState& state, PlaybackEvents& view,
                                std::shared_ptr<PlaybackEvent> copy);
};

} // namespace vx
