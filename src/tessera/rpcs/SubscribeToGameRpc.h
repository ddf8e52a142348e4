/*
 * Declares a call that keeps both the game id it sends and the int it gets back.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Subscribes to the pushes of a game.
class SubscribeToGameRpc final : public Rpc {
public:
    SubscribeToGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;

    int gameId = 0;
    // Filled by parseResponse from the reply, or set to 0 by handleLocally.
    int32_t value = 0;
};

} // namespace vx
