/*
 * Declares a call whose game id is fixed at construction and goes out as the request's one
 * parameter, with a local path that can complete it without a reply.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Leaves the pushes of a game.
class UnsubscribeFromGameRpc final : public Rpc {
public:
    UnsubscribeFromGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    bool handleLocally(bool& handled) override;
    std::string methodName() const override;

    int gameId = 0;
};

} // namespace vx
