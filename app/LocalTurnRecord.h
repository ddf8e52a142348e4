#pragma once

#include <string>

namespace vx {

// One turn of an offline game as the local server keeps it: documents of the text object format.
struct LocalTurnRecord {
    std::string playerView; // the local player's view of the state at the turn's start
    std::string orders;     // the local player's orders for the turn; empty until submitted
    std::string fullState;  // the whole state at the turn's start
    std::string playback;   // the local player's playback of the turn; empty until it is processed
};

} // namespace vx
