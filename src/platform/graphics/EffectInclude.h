#pragma once

#include <string>

namespace vx::platform {

// Serves the files an effect includes.
class EffectInclude {
public:
    virtual ~EffectInclude() = default;
    // The whole text of the named file; false when it cannot be read.
    virtual bool open(const std::string& name, std::string& text) = 0;
};

} // namespace vx::platform
