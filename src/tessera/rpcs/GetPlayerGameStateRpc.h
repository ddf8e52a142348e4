#pragma once

#include "tessera/PlayerOverclock.h"
#include "tessera/Rpc.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the player's view of the current turn of a game: the state to edit, the playback
// of the last turn and the state before it. In an offline game it answers itself (LocalAnswers).
class GetPlayerGameStateRpc final : public Rpc {
public:
    GetPlayerGameStateRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;

    int gameId = 0;

    int turnNumber = 0;
    std::string previousState;
    std::string playback;
    std::string gameState;
    int endOfTurnTime = 0;
    bool inOverclock = false;
    std::map<int, PlayerOverclock> overclocks; // by player id
};

} // namespace vx
