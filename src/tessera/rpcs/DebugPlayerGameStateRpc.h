#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches a turn of a game as another player sees it (super users only).
class DebugPlayerGameStateRpc final : public Rpc {
public:
    DebugPlayerGameStateRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, int gameId, int turn);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int playerId = 0;
    int gameId = 0;
    int turn = 0;

    std::string previousState;
    std::string playback;
    std::string gameState;
    int secondsRemaining = 0;
};

} // namespace vx
