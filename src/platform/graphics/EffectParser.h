#pragma once

#include "platform/graphics/EffectDescription.h"
#include "platform/graphics/EffectInclude.h"
#include "platform/graphics/GraphicsTypes.h"

#include <string>

namespace vx::platform {

// Reads our effect file format (see data/effects/README.md) into an EffectDescription.
class EffectParser {
public:
    // Ok, or InvalidData with "name(line): message" lines in `errors`.
    static GraphicsResult parse(const std::string& name, const std::string& text, EffectInclude* include,
                                EffectDescription& description, std::string& errors);
};

} // namespace vx::platform
