#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The server finished processing the turn of a game, with or without an error.
class TurnProcessingCompletedPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
