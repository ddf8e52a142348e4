/*
 * Declares a call that carries no data of its own: only the listener is given at construction, and
 * the reply's outcome goes to it.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Stops the TournamentsList pushes.
class UnsubscribeFromTournamentsListRpc final : public Rpc {
public:
    explicit UnsubscribeFromTournamentsListRpc(std::shared_ptr<TesseraReceiver> listenerToTell);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
};

} // namespace vx
