/*
 * A call with no data of its own: neither the request nor the reply adds a field to it.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Logs the player off.
class LogoffRpc final : public Rpc {
public:
    explicit LogoffRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
};

} // namespace vx
