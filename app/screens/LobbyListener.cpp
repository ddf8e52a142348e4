/*
 * Relays the lobby's pushes, replies and faults to the lobby while the back pointer is set, and
 * drops them once it is cleared. A failed launch is the exception: it is still reported when the
 * lobby is gone.
 */
#include "app/screens/LobbyListener.h"

#include "app/screens/Lobby.h"

namespace vx {

void LobbyListener::onLobbyState(const MapRecord& map, int victoryPoints, int secondsPerTurn, int overclock,
    int turnLimit, bool sealedDeck, int sealedPackCount, const std::vector<LobbyPlayerRecord>& slots, bool isCoop)
{
    if (lobby_)
        lobby_->onLobbyState(
            map, victoryPoints, secondsPerTurn, overclock, turnLimit, sealedDeck, sealedPackCount, slots, isCoop);
}

void LobbyListener::onLaunchLobbyPush(int gameId)
{
    if (lobby_)
        lobby_->onLaunchLobbyPush(gameId);
}

void LobbyListener::onLaunchLobbyError(int faultCode, const std::string& faultString)
{
    // The launch error is told through a static call that needs no Lobby object, so the listener's
    // own copy of the name stands in for it.
    if (lobby_)
        lobby_->onLaunchLobbyError(faultCode, faultString);
    else
        Lobby::tellLaunchFailed(lobbyName, faultCode, faultString);
}

void LobbyListener::onGetMapList(const std::vector<MapRecord>& maps)
{
    if (lobby_)
        lobby_->onGetMapList(maps);
}

void LobbyListener::onGetMapListError(int faultCode, const std::string& faultString)
{
    if (lobby_)
        lobby_->onGetMapListError(faultCode, faultString);
}

} // namespace vx
