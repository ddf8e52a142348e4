#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class ParticleAdditiveDef;

// A particle system's texture added to what lies behind, with the effect "particleadditive";
// drawn among the transparent items and again in the glow pass.
class ParticleAdditiveMat : public TextureMaterial {
public:
    explicit ParticleAdditiveMat(const ParticleAdditiveDef& definition);

    std::string effectName() const override { return "particleadditive"; }
    bool isTransparent() const override { return true; }
    // The sprite batch opens before each pass and is flushed and closed after it.
    bool beginPass(int pass) override;
    void endPass() override;
    bool isGlowing() const override { return true; }
};

} // namespace vx
