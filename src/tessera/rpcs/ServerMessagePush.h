#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// A message from the server to show the player.
class ServerMessagePush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
