#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Asks the server for a PlayerStats push.
class PushPlayerStatsRpc final : public Rpc {
public:
    explicit PushPlayerStatsRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
};

} // namespace vx
