#pragma once

#include "graphics/materials/MaterialDefinition.h"

#include <string>

namespace vx {

// The definitions that name one texture and nothing else. Key "texture" (string, empty when
// the text leaves it out).
class TextureDefinition : public MaterialDefinition {
public:
    TextureDefinition() = default;
    explicit TextureDefinition(std::string texture) : texture(std::move(texture)) {}

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: the name, byte by byte.
    bool operator<(const TextureDefinition& other) const { return texture < other.texture; }

    std::string texture;
};

} // namespace vx
