#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Creates a lobby; the reply names its chat room.
class CreateLobbyRpc final : public Rpc {
public:
    CreateLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name, bool coop);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    std::string name;
    bool coop = false;

    int chatRoomId = 0;
    bool isCoop = false;
};

} // namespace vx
