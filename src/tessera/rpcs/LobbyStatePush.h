#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The lobby's settings and its players.
class LobbyStatePush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
