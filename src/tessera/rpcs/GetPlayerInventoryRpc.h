#pragma once

#include "tessera/InventoryRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches the player's cards, packs and points for a game. A fault that reaches a listener is
// also reported to the server's error log.
class GetPlayerInventoryRpc final : public Rpc {
public:
    GetPlayerInventoryRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    // Answers from the offline game only for a player without a login; otherwise it is sent.
    bool handleLocally(bool& handled) override;

    int playerId = 0;
    int gameId = 0;

    InventoryRecord inventory;
};

} // namespace vx
