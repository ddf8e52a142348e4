#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Gives a player an award earned in a game; sent without a listener and waited for, the
// sender reads the result from the call.
class GiveAchievementRpc final : public Rpc {
public:
    GiveAchievementRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, const std::string& awardCode);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int playerId = 0;
    std::string awardCode;

    bool awarded = false;
    bool promoted = false;
    int newRank = 0;
};

} // namespace vx
