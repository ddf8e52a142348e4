#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// The texture of a particle system, blended: one ParticleMat per definition value.
class ParticleDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(ParticleDef)

    using TextureDefinition::TextureDefinition;

    // A ParticleMat.
    Effect* getMaterial() override;
};

} // namespace vx
