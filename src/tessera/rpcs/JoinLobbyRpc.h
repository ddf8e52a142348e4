/*
 * One call object carries the lobby's name out and the integer of the reply back.
 */
#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Joins a lobby by its name.
class JoinLobbyRpc final : public Rpc {
public:
    JoinLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;

    std::string name;
    // Filled by parseResponse; 0 is also the state before any reply was read.
    int32_t value = 0;
};

} // namespace vx
