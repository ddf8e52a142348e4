#pragma once

#include "graphics/materials/EffectParam.h"

namespace vx {

// A parameter whose value changes with time.
class MorphParam : public EffectParam {
public:
    using EffectParam::EffectParam;

    // Moves the value on by dt seconds.
    virtual void advance(float dt) = 0;
};

} // namespace vx
