#pragma once

#include "brask/math/Vector4.h"
#include "graphics/materials/MaterialDefinition.h"

#include <string>

namespace vx {

// The definitions of a flat colour (the world's and the windows'). Key "color" (vec4); a text
// without it leaves the colour zero.
class ColorDefinition : public MaterialDefinition {
public:
    ColorDefinition() = default;
    explicit ColorDefinition(const Vector4& color) : color(color) {}

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: the four components, compared exactly.
    bool operator<(const ColorDefinition& other) const;

    Vector4 color;
};

} // namespace vx
