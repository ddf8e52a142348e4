#pragma once

#include "graphics/materials/TextureDefinition.h"

namespace vx {

// A texture drawn over what is selected, blended: one SelectedMat per definition value.
class SelectedDef : public TextureDefinition {
    VX_PERSISTABLE_HANDWRITTEN(SelectedDef)

    using TextureDefinition::TextureDefinition;

    // A SelectedMat.
    Effect* getMaterial() override;
};

} // namespace vx
