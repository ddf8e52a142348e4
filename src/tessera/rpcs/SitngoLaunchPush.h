#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// The sit-and-go became a tournament (the value: the tournament id).
class SitngoLaunchPush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
