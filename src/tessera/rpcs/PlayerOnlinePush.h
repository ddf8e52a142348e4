#pragma once

#include "tessera/PushRpc.h"

#include <string>

namespace vx {

// Who came online and who went: the full list, or the changes.
class PlayerOnlinePush : public PushRpc {
public:
    using PushRpc::PushRpc;

    std::string name() const override;
    bool parse(const XmlNode& root) override;
};

} // namespace vx
