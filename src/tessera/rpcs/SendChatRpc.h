#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Sends one chat line to a room: to all, to the team or to one player.
class SendChatRpc final : public Rpc {
public:
    SendChatRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int roomId, int target, int targetId,
        const std::string& message);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int roomId = 0;
    int target = 0; // a ChatTarget number; any other is sent as "all"
    int targetId = 0;
    std::string message;
};

} // namespace vx
