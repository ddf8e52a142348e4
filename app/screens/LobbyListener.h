#pragma once

#include "tessera/TesseraReceiver.h"

#include <string>
#include <vector>

namespace vx {

class Lobby;

// Hears the lobby's pushes and replies on its behalf. The lobby registers its pushes while it is
// restored, before anything owns it by a shared pointer, and a registration or a call must not
// keep a closed lobby alive: this small receiver is what they hold, and it passes on to the lobby
// only while the lobby exists (the lobby lets go of it when destroyed).
class LobbyListener : public TesseraReceiver {
public:
    explicit LobbyListener(Lobby* lobby) : lobby_(lobby) {}

    void forget() { lobby_ = nullptr; }

    // The lobby's name: a launch's failure that comes after the lobby is gone still names it.
    std::string lobbyName;

    void onLobbyState(const MapRecord& map, int victoryPoints, int secondsPerTurn, int overclock, int turnLimit,
        bool sealedDeck, int sealedPackCount, const std::vector<LobbyPlayerRecord>& slots, bool isCoop) override;
    void onLaunchLobbyPush(int gameId) override;
    void onLaunchLobbyError(int faultCode, const std::string& faultString) override;
    void onGetMapList(const std::vector<MapRecord>& maps) override;
    void onGetMapListError(int faultCode, const std::string& faultString) override;

private:
    Lobby* lobby_ = nullptr;
};

} // namespace vx
