/*
 * Derives two colours from the definition once, at construction, and sends them with the texture
 * and mask whenever parameters are set.
 */
#include "graphics/materials/Player2InkMat.h"

#include "brask/PlayerColor.h"
#include "graphics/materials/MaterialSteps.h"
#include "graphics/materials/Player2InkDef.h"
#include "graphics/materials/PlayerVariant.h"

namespace vx {

Player2InkMat::Player2InkMat(const Player2InkDef& definition) : TextureMaterial(definition.texture), mask(definition.mask)
{
    // The primary colour comes out first and belongs in playerColor1, so the arguments run 1, then
    // 0.
    playerColorRgba(static_cast<PlayerColor>(definition.color), playerColor1, playerColor0);
}

bool Player2InkMat::setParameters()
{
    // The base step runs first and sets the texture; each later step runs only if those before it
    // succeeded.
    return TextureMaterial::setParameters() && setLibraryTexture(*d3dEffect(), "maskTex", mask) &&
        setVectorParameter(*d3dEffect(), "PlayerColor0", playerColor0) &&
        setVectorParameter(*d3dEffect(), "PlayerColor1", playerColor1);
}

bool Player2InkMat::playerVariant(int playerColor, Effect*& out)
{
    return cachedPlayerVariant<Player2InkMat, Player2InkDef>(*this, playerColor, out);
}

bool Player2InkMat::textureName(int index, std::string& name) const
{
    // Any other index answers false and leaves name untouched.
    if (index == 0)
        name = texture;
    else if (index == 1)
        name = mask;
    else
        return false;
    return true;
}

} // namespace vx
