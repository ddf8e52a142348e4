#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// News of one of the player's games.
class MyGameStatusPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
