#include "app/LoggedInPlayer.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionRecords.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

namespace vx {

void setLoggedInPlayer(MyGamesAndTournaments& myGames, int rank, const std::string& username, int playerId,
    bool superUser, int globalChatRoomId, const std::vector<MyGameRecord>& games,
    const std::vector<TournamentRecord>& tournaments, int bootCampMapId, const std::string& webSessionKey)
{
    ClientSession& session = *ClientSession::instance();
    session.playerId = static_cast<uint32_t>(playerId);
    session.username = username;
    session.superUser = superUser;
    SessionRecords::instance()->stats.rank = rank;
    session.globalChatRoomId = globalChatRoomId;
    session.webSessionKey = webSessionKey;
    session.bootCampMapId = bootCampMapId;
    PlayerNames::instance()->setName(static_cast<uint32_t>(playerId), username, rank);
    myGames.replaceGames(games);
    myGames.replaceTournaments(tournaments);
    // Every login that succeeds comes through here: from now on the connection manager watches
    // the connection, and brings the session back when it is lost.
    if (GameApp* app = GameApp::instance(); app && app->connectionManager)
        app->connectionManager->onSessionStarted();
}

} // namespace vx
