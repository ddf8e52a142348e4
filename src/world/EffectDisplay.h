#pragma once

namespace vx {

// A one-off effect on the map, such as a card's explosion.
class EffectDisplay {
public:
    virtual ~EffectDisplay() = default;
    // True once the effect has played to its end, so the caller may go on.
    virtual bool isFinished() = 0;
};

} // namespace vx
