#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Keeps the connection alive; the reply is the current client version.
class PingRpc final : public Rpc {
public:
    explicit PingRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int32_t value = 0;
};

} // namespace vx
