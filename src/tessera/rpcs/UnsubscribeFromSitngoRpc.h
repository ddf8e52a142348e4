/*
 * Declares a call that holds the room's id from construction until writeRequest puts it in the
 * request; the reply's outcome goes to the listener.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Leaves a sit-and-go room.
class UnsubscribeFromSitngoRpc final : public Rpc {
public:
    UnsubscribeFromSitngoRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int sitngoId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    int sitngoId = 0;
};

} // namespace vx
