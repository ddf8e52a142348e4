#pragma once

#include "graphics/materials/MaterialDefinition.h"

#include <string>

namespace vx {

// The definitions of a shaded texture that meshes dim and tint. Key "texture" (string, empty);
// the two flags are never written or read (false in every restored definition): only the
// materials' variants set them.
class ShadedDefinition : public MaterialDefinition {
public:
    ShadedDefinition() = default;
    explicit ShadedDefinition(std::string texture, bool dimmed = false, bool tinted = false)
        : texture(std::move(texture)), dimmed(dimmed), tinted(tinted)
    {
    }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: the two flags, then the name byte by byte.
    bool operator<(const ShadedDefinition& other) const;

    std::string texture;
    bool dimmed = false;
    bool tinted = false;
};

} // namespace vx
