#pragma once

#include "graphics/materials/TextureMaterial.h"

namespace vx {

class SelectedDef;

// A texture drawn blended over what is selected, with the effect "selected".
class SelectedMat : public TextureMaterial {
public:
    explicit SelectedMat(const SelectedDef& definition);

    std::string effectName() const override { return "selected"; }
    bool isTransparent() const override { return true; }
};

} // namespace vx
