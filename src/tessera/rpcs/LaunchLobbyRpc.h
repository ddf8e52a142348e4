#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Turns the leader's lobby into a game; the game arrives as a LaunchLobby push. The server knows
// the player's lobby: its name is kept only to name the launch's flight.
class LaunchLobbyRpc final : public Rpc {
public:
    explicit LaunchLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, std::string lobbyName = {});

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The launch of a lobby.
    static CallKind kindOf(const std::string& lobbyName);
    CallKind callKind() const override;

    std::string lobbyName;
};

} // namespace vx
