#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Withdraws from a tournament.
class LeaveTournamentRpc final : public Rpc {
public:
    LeaveTournamentRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The withdrawal from a tournament.
    static CallKind kindOf(int tournamentId);
    CallKind callKind() const override;

    int tournamentId = 0;
};

} // namespace vx
