#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Asks for the TournamentStatus pushes of one tournament.
class SubscribeToTournamentRpc final : public Rpc {
public:
    SubscribeToTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int tournamentId = 0;
    int32_t value = 0;
};

} // namespace vx
