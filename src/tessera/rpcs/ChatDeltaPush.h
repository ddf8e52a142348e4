#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The members of a chat room: all of them, or the ones that came or went.
class ChatDeltaPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
