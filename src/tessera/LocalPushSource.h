#pragma once

#include "tessera/XmlNode.h"

#include <memory>
#include <string>

namespace vx {

// What the conductor asks of the offline game runner while an offline game runs: the pushes the
// game server would otherwise send, made up on the client.
class LocalPushSource {
public:
    virtual ~LocalPushSource() = default;

    // At most one push per call: true with the push's name and its document tree (rooted like a
    // received push, so its handler reads it the same way), false when none is due.
    virtual bool makeLocalTurnPush(std::unique_ptr<XmlNode>& element, std::string& name) = 0;
};

} // namespace vx
