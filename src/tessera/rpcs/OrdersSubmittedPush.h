#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// A player of the open game submitted the turn; the values stay in the push until the next one.
class OrdersSubmittedPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;

    int32_t gameId = 0;
    int32_t playerId = 0;
    int32_t turn = 0;
    bool overclockStopped = false;
    int32_t overclockRemaining = 0;
};

} // namespace vx
