#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Opens a private chat room with the listed members (the player first).
class CreateChatRoomRpc final : public Rpc {
public:
    CreateChatRoomRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::vector<int>& members);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    std::vector<int> members;
    int32_t roomId = 0;
};

} // namespace vx
