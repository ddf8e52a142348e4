#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <string>

namespace vx {

// Who is logged in, as the whole client shares it: filled at each login and kept while
// reconnecting. The session's protocol records (statistics, inventory) live with the application.
class ClientSession : public Singleton<ClientSession> {
public:
    // The id of the logged-in player; 0 while nobody is.
    uint32_t playerId = 0;
    // The player whose view of the open game is shown: the logged-in player unless a debug view
    // is chosen; 0 while nobody is.
    uint32_t viewedPlayerId = 0;
    std::string username;
    // The password of the current login, used again to log in after a lost connection. Held in
    // memory only: never traced, never written to the settings.
    std::string password;
    // Sent with every login.
    bool appearOffline = false;
    bool superUser = false;
    int32_t globalChatRoomId = 0;
    // Appended to the site's pages that need a logged-in site session; it travels only in https
    // addresses and never in a trace line.
    std::string webSessionKey;
    // The game's web site ("play.example.net", or with its scheme): preset from the settings,
    // replaced at start-up by the accepted game host. The browser opens only https pages of its
    // host; empty, it opens none.
    std::string siteBaseUrl;
    int32_t bootCampMapId = 0;
    // Turn playbacks run at double speed.
    bool replay2x = false;

    // The host of siteBaseUrl, without its scheme and path; empty when the base holds a user part
    // or a port.
    std::string siteHost() const;
};

} // namespace vx
