#pragma once

#include "brask/math/Vector4.h"
#include "graphics/materials/TextureMaterial.h"

namespace vx {

class Player2InkDef;

// Paints a player's two colours through a mask over a texture, with the effect "player2ink":
// "tex0", "maskTex", "PlayerColor0" (the secondary colour) and "PlayerColor1" (the primary).
class Player2InkMat : public TextureMaterial {
public:
    explicit Player2InkMat(const Player2InkDef& definition);

    std::string effectName() const override { return "player2ink"; }
    // Stops with false at the first parameter missing or refused, or texture not to be had; the
    // ones set before stay set.
    bool setParameters() override;
    bool playerVariant(int playerColor, Effect*& out) override;
    // 0: the texture, 1: the mask; the tracker knows the material under both.
    bool textureName(int index, std::string& name) const override;

    std::string mask;
    Vector4 playerColor0;
    Vector4 playerColor1;
};

} // namespace vx
