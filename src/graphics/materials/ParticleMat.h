#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class ParticleDef;

// A particle system's texture, blended, with the effect "particle".
class ParticleMat : public TextureMaterial {
public:
    explicit ParticleMat(const ParticleDef& definition);

    std::string effectName() const override { return "particle"; }
    bool isTransparent() const override { return true; }
    // The sprite batch opens before each pass and is flushed and closed after it.
    bool beginPass(int pass) override;
    void endPass() override;
};

} // namespace vx
