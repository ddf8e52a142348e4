/*
 * One call object carries the room id out and the integer of the reply back.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Leaves a chat room.
class LeaveChatRpc final : public Rpc {
public:
    LeaveChatRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int roomId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int roomId = 0;
    // Written by parseResponse; 0 until a reply is read.
    int32_t value = 0;
};

} // namespace vx
