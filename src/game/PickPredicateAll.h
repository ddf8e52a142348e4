#pragma once

#include "game/PickPredicate.h"

namespace vx {

// Every unit.
class PickPredicateAll : public PickPredicate {
public:
    bool accepts(int32_t) const override { return true; }
};

} // namespace vx
