/*
 * Declares a call that sends a player id and keeps the reply as achievement counts.
 */
#pragma once

#include "tessera/AchievementCounts.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the counts of a player's achievements.
class GetAchievementsRpc final : public Rpc {
public:
    GetAchievementsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int playerId = 0;
    // Rebuilt by parseResponse, and empty again after a reply whose value is not a struct.
    AchievementCounts counts;
};

} // namespace vx
