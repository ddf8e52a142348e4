#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The outcome of a match search; only a match names a game and its type.
class BattleMatchResultPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
