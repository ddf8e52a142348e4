#pragma once

#include "tessera/MyGameRecord.h"
#include "tessera/TournamentRecord.h"

#include <string>
#include <vector>

namespace vx {

class MyGamesAndTournaments;

// Stores the values of a login reply: the session's ids, names, flags and keys, the rank in the
// session's statistics, the player's name and rank among the player names, then the player's games
// and tournaments (changed is emitted after each list). The login screen, the start-up login and
// the reconnection call it.
void setLoggedInPlayer(MyGamesAndTournaments& myGames, int rank, const std::string& username, int playerId,
    bool superUser, int globalChatRoomId, const std::vector<MyGameRecord>& games,
    const std::vector<TournamentRecord>& tournaments, int bootCampMapId, const std::string& webSessionKey);

} // namespace vx
