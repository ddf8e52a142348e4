#pragma once

#include "world/EffectDisplay.h"

namespace vx {

// An effect nobody sees: finished at once.
class NullEffectDisplay : public EffectDisplay {
public:
    bool isFinished() override { return true; }
};

} // namespace vx
