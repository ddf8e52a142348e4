#pragma once

#include "tessera/Rpc.h"

#include <memory>
#include <string>

namespace vx {

// Changes the local player's team or readiness in the lobby.
class ChangeLobbyPlayerSettingsRpc final : public Rpc {
public:
    ChangeLobbyPlayerSettingsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int team, bool ready);

    void writeRequest(std::string& out, int reqid) override;
    bool parseResponse(const std::string& body) override;
    CallKind callKind() const override;
    std::string methodName() const override;

    int team = 0;
    bool ready = false;
};

} // namespace vx
