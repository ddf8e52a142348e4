#pragma once

#include "brask/Singleton.h"

#include <cstdint>

namespace vx {

// The client's session as far as the game world needs it.
class ClientSession : public Singleton<ClientSession> {
public:
    // The player whose view the client shows: the logged-in player unless a debug view is chosen;
    // 0 while nobody is.
    uint32_t viewedAsPlayerId = 0;
};

} // namespace vx
