#pragma once

#include "graphics/materials/PlayerDefinition.h"

namespace vx {

// A texture whose mask says where to paint a player's two colours. Keys "texture", "mask" (the
// mask texture's name, empty when left out) and "color".
class Player2InkDef : public PlayerDefinition {
    VX_PERSISTABLE_HANDWRITTEN(Player2InkDef)

    Player2InkDef() = default;
    Player2InkDef(std::string texture, std::string mask, int32_t color)
        : PlayerDefinition(std::move(texture), color), mask(std::move(mask))
    {
    }

    // A Player2InkMat.
    Effect* getMaterial() override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The cache key: texture, mask and colour. Two definitions that differ in their mask alone
    // draw different masks, so they must not share a material.
    bool operator<(const Player2InkDef& other) const;

    std::string mask;
};

} // namespace vx
