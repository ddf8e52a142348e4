#pragma once

#include "graphics/materials/EffectSingleton.h"

#include <cstdint>

namespace vx {

class Effect;

// The player-colour variant of the kinds painted in a player's colour: the cached material of the
// definition this one was made from with the colour changed. The definition is found by walking
// the kind's cache; a material outside the cache counts as made from a default definition. False,
// leaving out alone, for the material's own colour and for an index outside 0 to 8 (which has no
// name to be written by).
template <class Mat, class Def>
bool cachedPlayerVariant(const Mat& material, int playerColor, Effect*& out)
{
    if (playerColor < 0 || playerColor > 8)
        return false;
    auto* cache = EffectSingleton<Mat, Def>::instance();
    Def definition;
    for (const auto& [key, made] : cache->materials())
        if (made.get() == &material) {
            definition = key;
            break;
        }
    if (definition.color == playerColor)
        return false;
    definition.color = static_cast<int32_t>(playerColor);
    out = cache->getMaterial(definition);
    return true;
}

} // namespace vx
