#pragma once

#include "brask/ui/Window.h"

#include <cstdint>
#include <vector>

namespace vx {

// The replay controls of the root screen, shown instead of the order menu while a replay is
// watched.
class ReplayGame : public Window {
    VX_PERSISTABLE(ReplayGame)

public:
    static void bindFields(ObjectBinder<ReplayGame>& b) { b.base<Window>(); }

    ReplayGame() = default;

    // The turn shown: the backward steps need a turn before it, the forward steps (one and five
    // turns) turns after it.
    void setStep(int32_t newStep);
    // The players whose view of the replay may be watched, the viewed one and the smallest number
    // of teams. Throws VxError "no players have published this replay" without any.
    void setPublishers(const std::vector<int32_t>& ids, uint32_t viewed, int32_t minTeams);

    int32_t turnCount = 0;
    int32_t step = 0;
    std::vector<int32_t> publishers;
    uint32_t viewedPlayer = 0;
    int32_t minTeams = 0;
};

} // namespace vx
