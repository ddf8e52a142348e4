#pragma once

#include "brask/math/Vector2.h"
#include "graphics/materials/MaterialDefinition.h"

#include <string>

namespace vx {

// A window's texture with the speed at which its texture coordinates scroll: one UiTextureMat
// per (texture, speed). Keys "texture" (string, empty) and "scrollSpeed" (vec2, zero when the
// text leaves it out).
class UiTextureDef : public MaterialDefinition {
    VX_PERSISTABLE_HANDWRITTEN(UiTextureDef)

    UiTextureDef() = default;
    UiTextureDef(std::string texture, const Vector2& scrollSpeed) : texture(std::move(texture)), scrollSpeed(scrollSpeed) {}

    // A UiTextureMat.
    Effect* getMaterial() override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: the name byte by byte, then both speeds exactly.
    bool operator<(const UiTextureDef& other) const;

    std::string texture;
    Vector2 scrollSpeed;
};

} // namespace vx
