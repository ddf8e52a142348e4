#pragma once

#include "tessera/PlayerStatsRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches a player's statistics (the one call class named without the usual ending).
class GetPlayerStats final : public Rpc {
public:
    GetPlayerStats(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int playerId = 0;
    PlayerStatsRecord stats;
};

} // namespace vx
