#pragma once

#include "ui/Window.h"

#include <map>
#include <string>

namespace vx {

// The insignia of a player rank: `textures` maps rank numbers to texture names, and each rank
// texture is a 128 x 128 picture whose top-left 127 x 127 texels cover the whole control.
class RankControl : public Window {
    VX_PERSISTABLE(RankControl)

public:
    static void bindFields(ObjectBinder<RankControl>& b);

    RankControl() = default;

    // A fresh visual for a known rank; an unknown rank keeps the current look, silently.
    void setRank(int rank);
    // Shows rank 7 until the screen learns the player's own.
    bool onRestored() override;

    std::map<int32_t, std::string> textures;
};

} // namespace vx
