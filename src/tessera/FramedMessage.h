#pragma once

#include <string>

namespace vx {

// One complete incoming message: a response to a call, or a push.
struct FramedMessage {
    bool isResponse = false;
    int reqid = 0;
    std::string body;
};

} // namespace vx
