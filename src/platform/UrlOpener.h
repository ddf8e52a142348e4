#pragma once

#include <string>

namespace vx::platform {

// Hands an address to the desktop's web browser: the address travels as one argument, never
// through a shell. Callers decide which addresses may be opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop has no opener or refused to start it.
    virtual bool open(const std::string& url) = 0;
};

} // namespace vx::platform
