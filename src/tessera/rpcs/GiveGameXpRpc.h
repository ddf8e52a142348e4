#pragma once

#include "tessera/RankChangeRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Gives the players of a finished game their experience; sent without a listener and waited
// for, the sender reads the rank changes from the call.
class GiveGameXpRpc final : public Rpc {
public:
    GiveGameXpRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId, int winningTeam);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int gameId = 0;
    int winningTeam = 0;

    std::vector<RankChangeRecord> changes;
};

} // namespace vx
