#pragma once

#include "tessera/TournamentRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Asks for the TournamentsList pushes; the reply holds the tournaments as they are.
class SubscribeToTournamentsListRpc final : public Rpc {
public:
    explicit SubscribeToTournamentsListRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    std::vector<TournamentRecord> tournaments;
};

} // namespace vx
