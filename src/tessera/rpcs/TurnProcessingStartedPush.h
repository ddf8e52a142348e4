#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The server began processing the turn of a game (the value: the game id).
class TurnProcessingStartedPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
