#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The server added the player to a chat room (the value: the room id).
class AddedToChatPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
