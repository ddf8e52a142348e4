/*
 * Declares the call that gives up one game; the static kindOf yields its kind from a game id
 * without building the call.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <optional>
#include <string>

namespace vx {

// Surrenders the game.
class SurrenderRpc final : public Rpc {
public:
    SurrenderRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    // The surrender of a game.
    static CallKind kindOf(int gameId);
    CallKind callKind() const override;
    // Sets handled and returns true whatever the state.
    bool handleLocally(bool& handled) override;

    int gameId = 0;
};

} // namespace vx
