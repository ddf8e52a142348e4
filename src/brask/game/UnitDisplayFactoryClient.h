#pragma once

#include "brask/game/UnitDisplayClient.h"
#include "world/UnitDisplayFactory.h"

#include <memory>
#include <string>

namespace vx {

// The client's displays: every unit becomes a figure in the World with a health bar over it,
// every one-off effect a figure on its hex that the playback waits on. Installed in the game
// states the client shows.
class UnitDisplayFactoryClient : public UnitDisplayFactory {
public:
    UnitDisplayFactoryClient() = default;
    // unloadSwitch reaches the in-game unit orders menu; the displays call it.
    explicit UnitDisplayFactoryClient(UnitDisplayClient::UnloadSwitch unloadSwitch)
        : unloadSwitch_(std::move(unloadSwitch))
    {
    }

    // False for a unit definition that does not exist, a figure or a health bar that does not
    // load.
    bool createDisplay(uint32_t ownerId, int32_t color, const std::string& definedName, int32_t unitId,
                       std::shared_ptr<UnitDisplay>& display) override;
    // Always a display; one whose figure did not load is finished from the start.
    std::shared_ptr<EffectDisplay> createEffectDisplay(const HexCoord& hex, const std::string& visualName) override;

private:
    UnitDisplayClient::UnloadSwitch unloadSwitch_;
};

} // namespace vx
