#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <string>

namespace vx {

// The client's session as far as the game world needs it.
class ClientSession : public Singleton<ClientSession> {
public:
    // The player whose view the client shows: the logged-in player unless a debug view is chosen;
    // 0 while nobody is.
    uint32_t viewedAsPlayerId = 0;
    // The host of the game's web site (from the session's site address, "play.example.net"):
    // the only host whose pages the client opens in the browser. Empty: none is opened.
    std::string siteHost;
};

} // namespace vx
