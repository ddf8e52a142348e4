#pragma once

#include "game/UnitDisplayClient.h"
#include "world/UnitDisplayFactory.h"

#include <map>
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
    // A copy of the figure of a display definition (restored on first use), or false as a restore
    // that fails.
    bool copyFigure(const std::string& displayDef, std::shared_ptr<GameObject>& out);
    // A copy of "ui/healthBar" (restored on first use), or false as a restore that fails.
    bool copyHealthBar(std::shared_ptr<HealthBar>& out);

    UnitDisplayClient::UnloadSwitch unloadSwitch_;
    // Restored once each: every display gets a copy, so a load of hundreds of units reads each
    // definition once. The data does not change while a factory lives.
    std::map<std::string, std::shared_ptr<GameObject>> figures_;
    std::shared_ptr<HealthBar> healthBar_;
};

} // namespace vx
