#pragma once

#include <stdexcept>
#include <string>

namespace vx {

// The run-time error thrown by the few game set-up and replay rules that cannot go on; it carries
// its message.
class VxError : public std::runtime_error {
public:
    explicit VxError(const std::string& message)
        : std::runtime_error(message)
    {
    }
};

} // namespace vx
