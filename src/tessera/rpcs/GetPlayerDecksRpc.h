#pragma once

#include "tessera/DeckRecord.h"
#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Fetches a player's saved decks. In an offline game it answers with the logged-in player's
// decks.
class GetPlayerDecksRpc final : public Rpc {
public:
    GetPlayerDecksRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;

    int playerId = 0;

    std::vector<DeckRecord> decks;
};

} // namespace vx
