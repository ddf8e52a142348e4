#pragma once

#include "platform/graphics/EffectInclude.h"

namespace vx {

// Serves the files an effect includes from the archive's effects folder.
class IncludeLoader : public platform::EffectInclude {
public:
    // The whole member; false when it is missing or cannot be read whole.
    bool open(const std::string& name, std::string& text) override;
};

} // namespace vx
