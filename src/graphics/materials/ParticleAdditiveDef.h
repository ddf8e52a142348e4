#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// The texture of a particle system drawn added to what is behind it: one ParticleAdditiveMat per definition value.
class ParticleAdditiveDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(ParticleAdditiveDef)

    using TextureDefinition::TextureDefinition;

    // A ParticleAdditiveMat.
    Effect* getMaterial() override;
};

} // namespace vx
