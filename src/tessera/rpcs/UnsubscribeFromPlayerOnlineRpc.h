#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Stops the PlayerOnline pushes. It has no reply operations of its own and reports through
// those of UnsubscribeFromGame.
class UnsubscribeFromPlayerOnlineRpc final : public Rpc {
public:
    explicit UnsubscribeFromPlayerOnlineRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
};

} // namespace vx
