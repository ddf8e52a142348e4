#pragma once

#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/MaterialSteps.h"
#include "graphics/materials/TextureMaterial.h"

namespace vx {

// The materials of a shaded texture: "tex0", then "dye", the colour factor the dimmed and tinted
// flags choose. The kind gives its own dimmed and tinted factors; plain is white and both together
// (0.85, 0.85, 0.85, 1) for every kind. Mat is the kind itself, Def its definition.
template <class Mat, class Def>
class ShadedMaterial : public TextureMaterial {
public:
    ShadedMaterial(const Def& definition, const Vector4& dimmedDye, const Vector4& tintedDye)
        : TextureMaterial(definition.texture), dimmed(definition.dimmed), tinted(definition.tinted)
    {
        if (dimmed && tinted)
            dye = {0.85f, 0.85f, 0.85f, 1.0f};
        else if (dimmed)
            dye = dimmedDye;
        else if (tinted)
            dye = tintedDye;
    }

    bool setParameters() override { return TextureMaterial::setParameters() && setVectorParameter(*d3dEffect(), "dye", dye); }
    // The material of the same texture with the flag changed; false for the material's own value.
    bool dimVariant(bool dim, Effect*& out) override { return variant(dim, tinted, dim != dimmed, out); }
    bool tintVariant(bool tint, Effect*& out) override { return variant(dimmed, tint, tint != tinted, out); }

    const bool dimmed;
    const bool tinted;
    Vector4 dye{1.0f, 1.0f, 1.0f, 1.0f};

private:
    bool variant(bool dim, bool tint, bool changed, Effect*& out)
    {
        if (!changed)
            return false;
        out = EffectSingleton<Mat, Def>::instance()->getMaterial(Def(texture, dim, tint));
        return true;
    }
};

} // namespace vx
