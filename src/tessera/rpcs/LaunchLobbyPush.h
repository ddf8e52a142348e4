#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The lobby became a game (the value: the game id).
class LaunchLobbyPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
