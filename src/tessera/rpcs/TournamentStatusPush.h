#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// News of the tournament the player watches.
class TournamentStatusPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
