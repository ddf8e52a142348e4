#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Checks in for a tournament.
class TournamentCheckInRpc final : public Rpc {
public:
    TournamentCheckInRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int tournamentId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The check-in for a tournament.
    static CallKind kindOf(int tournamentId);
    CallKind callKind() const override;

    int tournamentId = 0;
};

} // namespace vx
