#pragma once

#include "world/Capturable.h"
#include "world/Player.h"

#include <memory>
#include <vector>

namespace vx {

// A capturable that gives its owner one victory point at the end of every turn in which no enemy
// infantry stands on it.
class ControlPoint : public Capturable {
    VX_PERSISTABLE(ControlPoint)

public:
    template <BinderOf<ControlPoint> Binder>
    static void bindFields(Binder& b) { b.template base<Capturable>(); }

    // The end of a turn: the owner's victory point (refused while enemy infantry stands on the
    // point), then the capture step.
    bool endTurn(const Units& units, std::vector<Player>& players, HexMap& map) override;
    // Gives the owner, when in the players list, a victory point unless foreign infantry holds the
    // hex; a point without owner gives nothing.
    void awardVictoryPoint(const Units& units, std::vector<Player>& players) const;
};

} // namespace vx
