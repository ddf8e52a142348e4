#pragma once

#include "world/EffectDisplay.h"
#include "world/HexCoord.h"
#include "world/PlaybackEvent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// An effect plays on a hex over a set of units (the hit of an artillery card, for instance); the
// units stay busy until it has played.
class PlaybackEffect : public PlaybackEvent {
    VX_PERSISTABLE(PlaybackEffect)

public:
    template <BinderOf<PlaybackEffect> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("coord", &PlaybackEffect::coord)
            .bind("resource", &PlaybackEffect::resource)
            .bind("units", &PlaybackEffect::units)
            .template base<PlaybackEvent>();
    }

    // Seen when the player sees the hex or one of its neighbours; lists only the units he sees.
    bool addToView(int32_t tick, uint32_t playerId, HexState& state, PlaybackEvents& view) override;
    // Plays at once, whatever its tick.
    bool canApply(int32_t now, HexState& state, bool& error) override;
    // Starts the effect's display and keeps the listed units busy until it has played.
    bool apply(HexState& state) override;
    bool isRunning(HexState& state) override;
    void finish(HexState& state) override;
    PlaybackEffect() = default;
    // The unit ids are appended to units afterwards.
    PlaybackEffect(int32_t tick, std::string resource, HexCoord coord)
        : PlaybackEvent(tick), coord(coord), resource(std::move(resource))
    {
    }

    bool refreshesFogOfWar() const override { return false; }

    HexCoord coord;
    // Definition name of the effect's visual.
    std::string resource;
    std::vector<uint32_t> units;
    // Made when the effect starts; copies share it. Not stored.
    std::shared_ptr<EffectDisplay> effectDisplay;
};

} // namespace vx
