#pragma once

#include "graphics/materials/MaterialDefinition.h"

#include <cstdint>
#include <string>

namespace vx {

// The definitions of a texture painted in a player's colour. Keys "texture" (string, empty) and
// "color" (a player colour by name, "neutral" when left out; any other name fails the restore).
class PlayerDefinition : public MaterialDefinition {
public:
    PlayerDefinition() = default;
    PlayerDefinition(std::string texture, int32_t color) : texture(std::move(texture)), color(color) {}

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: the name byte by byte, then the colour.
    bool operator<(const PlayerDefinition& other) const;

    std::string texture;
    // The player colour index, 0 (neutral) to 8.
    int32_t color = 0;

protected:
    // The keys shared with the kinds that add their own: "texture" and "color".
    static void writeColor(ScopedWriter& writer, int32_t color);
    static bool readColor(ScopedReader& reader, int32_t& color);
};

} // namespace vx
