#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Turns the leader's lobby into a game; the game arrives as a LaunchLobby push.
class LaunchLobbyRpc : public Rpc {
public:
    explicit LaunchLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
};

} // namespace vx
