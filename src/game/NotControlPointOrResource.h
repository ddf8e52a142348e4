#pragma once

#include "game/PickPredicate.h"

namespace vx {

class HexState;

// Units of the state that are neither a control point nor a resource.
class NotControlPointOrResource : public PickPredicate {
public:
    explicit NotControlPointOrResource(const HexState& state) : state_(state) {}
    bool accepts(int32_t unitId) const override;

private:
    const HexState& state_;
};

} // namespace vx
