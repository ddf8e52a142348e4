#pragma once

namespace vx {

// A player's overclock in the current turn.
struct PlayerOverclock {
    bool submitted = false;
    int overclock = 0;

    bool operator==(const PlayerOverclock&) const = default;
};

} // namespace vx
