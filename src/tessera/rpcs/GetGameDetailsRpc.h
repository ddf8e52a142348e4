#pragma once

#include "tessera/GamePlayerRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the players and the set-up of a game. In an offline game it answers from the local
// server.
class GetGameDetailsRpc final : public Rpc {
public:
    GetGameDetailsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;

    int gameId = 0;

    std::vector<GamePlayerRecord> players;
    bool sealedDeck = false;
    int currentTurn = 0;
    std::vector<int> publishers;
    int minTeams = 0;
};

} // namespace vx
