#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// A game entered overclock (the value: the game id).
class OverclockStartedPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
