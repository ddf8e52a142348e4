#include "world/HexPlayback.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/IdPlaces.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlayerSight.h"
#include "world/ReplaySight.h"
#include "world/SightUnits.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(HexPlayback)
VX_REGISTER_PERSISTABLE(HexPlayback)

namespace {

// The ids of `of` that are not in `in`, in the order of `of`.
void idsMissing(const std::vector<int32_t>& of, const std::vector<int32_t>& in, IdPlaces& places,
                std::vector<int32_t>& out)
{
    out.clear();
    places.build(in, [](int32_t id) { return id; });
    for (const int32_t id : of) {
        if (places.find(id) == IdPlaces::none)
            out.push_back(id);
    }
}

} // namespace

void HexPlayback::leaveOutDialogs()
{
    events.remove_if([](const std::shared_ptr<PlaybackEvent>& event) { return event && event->waitsForDialog(); });
}

bool HexPlayback::applyEvents(float dt, bool& refreshFogOfWar, bool& error)
{
    refreshFogOfWar = false;
    error = false;
    if (!playing)
        return true;
    if (!state) {
        ASSERT(false, "playback without a game state");
        error = true;
        return false;
    }
    elapsed += dt;

    for (auto hold = holds.begin(); hold != holds.end();) {
        hold->remaining -= dt;
        if (hold->remaining > 0.0f) {
            ++hold;
            continue;
        }
        if (auto unit = PlaybackEvent::findUnit(*state, hold->unitId))
            --unit->busyCount;
        hold = holds.erase(hold);
    }

    for (auto it = running.begin(); it != running.end();) {
        PlaybackEvent& event = **it;
        if (event.isRunning(*state)) {
            ++it;
            continue;
        }
        event.finish(*state);
        event.holdUnits(*state, holds);
        if (event.waitsForDialog())
            --blockingCount;
        it = running.erase(it);
    }

    if (blockingCount > 0)
        return true;

    if (!events.empty()) {
        const auto head = events.front();
        const int32_t now = static_cast<int32_t>(elapsed * 1000.0f);
        bool stepError = false;
        const bool ready = head->canApply(now, *state, stepError);
        if (stepError && reportedError_.lock() != head) {
            // The head stays and reports the same on every step: tell it once.
            reportedError_ = head;
            const int32_t turn = GameContext::instance()->turnNumber;
            Trace::print("error in playback event on turn %d: %s", turn, head->errorText.c_str());
            ASSERT(false, "error in playback event on turn %d: %s", turn, head->errorText.c_str());
        }
        if (ready) {
            refreshFogOfWar = head->refreshesFogOfWar();
            Trace::print("can apply at %d", head->tick);
            if (head->apply(*state)) {
                Trace::print("apply at %d", head->tick);
                running.push_back(head);
                if (head->waitsForDialog())
                    ++blockingCount;
                uint32_t playerId = 0;
                uint32_t killerId = 0;
                if (head->elimination(playerId, killerId))
                    eliminations[playerId] = killerId;
                events.pop_front();
            } else {
                Trace::print("playback event failed");
                error = true;
            }
        }
    }

    if (!holds.empty() || !running.empty() || !events.empty())
        return true;
    return std::any_of(state->units.begin(), state->units.end(),
                       [](const std::shared_ptr<Unit>& unit) { return unit && unit->isBusy(); });
}

bool HexPlayback::filterForPlayer(uint32_t playerId, PlaybackEvents& view)
{
    std::vector<PlaybackEvents> views(1);
    const bool ok = filterForPlayers({playerId}, views);
    view.insert(view.end(), views.front().begin(), views.front().end());
    return ok;
}

bool HexPlayback::filterForPlayers(const std::vector<uint32_t>& playerIds, std::vector<PlaybackEvents>& views)
{
    if (!state) {
        ASSERT(false, "player view without a game state");
        return false;
    }
    views.resize(playerIds.size());
    // Adding an event to a view does not change the state: what was seen after one event is what
    // is seen before the next, and every player's view is taken before the event is played once.
    std::vector<PlayerSight> sights;
    std::vector<std::vector<int32_t>> before;
    // The units with their sight keys, taken once per change for all players.
    SightUnits units;
    units.take(*state);
    sights.reserve(playerIds.size());
    for (const uint32_t playerId : playerIds) {
        sights.emplace_back(*state, playerId);
        before.push_back(sights.back().update(units));
    }
    // The events ask the players' sights and the units near a hex instead of every unit.
    ReplaySight replaySight(units, playerIds, sights);
    // A move starts no pursuit; a shot or a unit added may.
    const auto pursues = [&] {
        return std::any_of(state->units.begin(), state->units.end(), [](const std::shared_ptr<Unit>& unit) {
            return unit && unit->movement == MovementMode::Pursuit;
        });
    };
    replaySight.setMayHavePursuers(pursues());
    struct Lent {
        HexState& state;
        ~Lent() { state.replaySight = nullptr; }
    } lent{*state};
    state->replaySight = &replaySight;
    // Until an event has been applied the list of units stays as taken: they are found by id in it.
    replaySight.setSettled(true);
    // Scratch of the comparisons of what was seen before and after an event.
    IdPlaces places;
    std::vector<int32_t> missing;
    for (const auto& event : events) {
        for (size_t p = 0; p < playerIds.size(); ++p) {
            if (!event->addToView(event->tick, playerIds[p], *state, views[p]))
                return false;
        }
        const bool applied = event->apply(*state);
        replaySight.setSettled(false);
        if (!applied)
            return false;
        event->finish(*state);
        int32_t changedUnit = 0;
        if (event->changesOneUnit(changedUnit)) {
            units.takeOne(*state, changedUnit);
        } else {
            units.take(*state);
            replaySight.setMayHavePursuers(pursues());
        }
        replaySight.setSettled(true);
        for (size_t p = 0; p < playerIds.size(); ++p) {
            const std::vector<int32_t>& after = sights[p].update(units);
            if (after == before[p])
                continue;
            PlaybackEvents& view = views[p];
            idsMissing(before[p], after, places, missing);
            for (const int32_t id : missing)
                view.push_back(std::make_shared<PlaybackRemoveUnit>(event->tick, id));
            idsMissing(after, before[p], places, missing);
            for (const int32_t id : missing) {
                if (auto unit = PlaybackEvent::findUnit(*state, id))
                    view.push_back(std::make_shared<PlaybackAddUnit>(event->tick, cloneUnit(*unit)));
            }
            before[p] = after;
        }
    }
    return true;
}

} // namespace vx
