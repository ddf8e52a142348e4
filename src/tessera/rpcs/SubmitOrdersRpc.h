#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Submits the turn's orders. Only the submission of the turn builds one (SubmitTurn, after asking
// its rule), so nothing sends a turn's orders around it: the key is its own (and the tests').
class SubmitOrdersRpc final : public Rpc {
public:
    class Key {
        Key() = default;
        friend class SubmitTurn;
        friend struct SubmitOrdersTestKey;
    };

    SubmitOrdersRpc(Key, std::shared_ptr<TesseraReceiver> listenerToTell, int gameId, int turnNumber,
        const std::string& orders);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The submission of a game's turn.
    static CallKind kindOf(int gameId);
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;

    int gameId = 0;
    int turnNumber = 0;
    std::string orders;
};

} // namespace vx
