/*
 * Declares a call without fields of its own: beyond the listener handed to the base, there is
 * nothing to set before writeRequest.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// Cancels the player's match search.
class CancelBattleMatchRpc final : public Rpc {
public:
    explicit CancelBattleMatchRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    std::string methodName() const override;
};

} // namespace vx
