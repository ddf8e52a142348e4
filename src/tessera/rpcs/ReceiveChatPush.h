#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// One chat line for a room the player is in.
class ReceiveChatPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
