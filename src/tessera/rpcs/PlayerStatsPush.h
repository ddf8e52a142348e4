/*
 * Declares a push whose constructors come from PushRpc, leaving its name and its parsing here.
 */
#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The player's statistics.
class PlayerStatsPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
