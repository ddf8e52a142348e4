#pragma once

#include <cstdint>

namespace vx {

// The countdown to the end of the turn, in whole seconds of the local clock corrected by the
// server's: it reports each change of the seconds left, and the two warnings on their exact
// values only, so a jump over 30 (31 -> 29) gives no warning and each value warns once.
class TurnClock {
public:
    struct Tick {
        // The seconds left changed since the last tick (and the turn has an end).
        bool changed = false;
        int32_t remaining = 0;
        bool thirtySecondWarning = false;
        bool tenSecondWarning = false;
    };

    // now: local seconds since 1970; serverTimeOffset: local minus server clock. No warning on
    // turn 0 (the game has not started) or once the player's orders were accepted.
    Tick tick(int64_t now, int32_t serverTimeOffset, int32_t turnNumber, bool ordersSubmitted)
    {
        Tick out;
        out.remaining = static_cast<int32_t>(static_cast<int64_t>(serverTimeOffset) + serverEndOfTurn - now);
        if (out.remaining == lastSecondsShown || serverEndOfTurn == 0)
            return out;
        lastSecondsShown = out.remaining;
        out.changed = true;
        if (turnNumber > 0 && !ordersSubmitted) {
            out.thirtySecondWarning = out.remaining == 30;
            out.tenSecondWarning = out.remaining == 10;
        }
        return out;
    }

    // End of the current turn in server time (seconds); 0 while none is known.
    int64_t serverEndOfTurn = 0;
    // Seconds left as last shown.
    int32_t lastSecondsShown = 0;
};

} // namespace vx
