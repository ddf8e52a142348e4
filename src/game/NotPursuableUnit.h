#pragma once

#include "game/PickPredicate.h"

namespace vx {

class HexState;

// Units of the state a unit of the local player may pursue: not stationary, and owned by neither
// the local player nor a teammate of his.
class NotPursuableUnit : public PickPredicate {
public:
    NotPursuableUnit(const HexState& state, int32_t localPlayerId) : state_(state), localPlayerId_(localPlayerId) {}
    bool accepts(int32_t unitId) const override;

private:
    const HexState& state_;
    int32_t localPlayerId_;
};

} // namespace vx
