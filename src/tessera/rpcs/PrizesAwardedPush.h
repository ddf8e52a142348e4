#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// A prize the player won, and what for.
class PrizesAwardedPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
