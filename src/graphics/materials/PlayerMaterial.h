#pragma once

#include "brask/PlayerColor.h"
#include "graphics/materials/MaterialSteps.h"
#include "graphics/materials/PlayerVariant.h"
#include "graphics/materials/TextureMaterial.h"

namespace vx {

// The materials of a texture painted in one player colour: "tex0", then "PlayerColor" from the
// primary colour of the definition's player colour. Mat is the kind itself, Def its definition.
template <class Mat, class Def>
class PlayerMaterial : public TextureMaterial {
public:
    explicit PlayerMaterial(const Def& definition) : TextureMaterial(definition.texture)
    {
        Vector4 secondary;
        playerColorRgba(static_cast<PlayerColor>(definition.color), playerColor, secondary);
    }

    bool setParameters() override
    {
        return TextureMaterial::setParameters() && setVectorParameter(*d3dEffect(), "PlayerColor", playerColor);
    }
    bool playerVariant(int color, Effect*& out) override
    {
        return cachedPlayerVariant<Mat, Def>(static_cast<const Mat&>(*this), color, out);
    }

    Vector4 playerColor;
};

} // namespace vx
