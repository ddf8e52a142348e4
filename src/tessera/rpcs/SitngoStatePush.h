#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The number of players in the sit-and-go room.
class SitngoStatePush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
