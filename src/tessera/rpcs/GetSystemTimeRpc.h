/*
 * Declares a call without input that holds the server's time once it is answered.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Asks for the server's clock.
class GetSystemTimeRpc final : public Rpc {
public:
    explicit GetSystemTimeRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    // Stays 0 until parseResponse reads a time.
    int64_t serverTime = 0;
};

} // namespace vx
