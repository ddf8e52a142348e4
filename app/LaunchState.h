#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vx {

// What the launch URL asked for: a replay to watch or an offline game to start. The home screen
// carries it out on its next update once the player is logged in.
struct PendingLaunchAction {
    int32_t gameId = 0;
    int32_t turn = 0;
    int32_t playerId = 0;
    bool isLocal = false;
    std::string mapName;

    bool operator==(const PendingLaunchAction&) const = default;
};

// The launch's lasting results, set by start-up.
class LaunchState : public Singleton<LaunchState> {
public:
    std::optional<PendingLaunchAction> pendingAction;
    // The client was started for the campaign host: the application menu offers the campaign.
    bool campaignEnabled = false;

private:
    friend class Singleton<LaunchState>;
    LaunchState() = default;
};

} // namespace vx
