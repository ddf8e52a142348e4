#pragma once

#include "app/LocalTurnRecord.h"
#include "brask/Singleton.h"
#include "tessera/LocalAnswers.h"
#include "tessera/LocalPushSource.h"
#include "world/MapCache.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class SocketConductor;

// The game server of an offline game (missions, the boot camp, a game on a map file), played
// against the map's computer players on this client. It keeps every turn as text, runs the turn
// rules on the local player's orders, answers the calls a running game makes and makes up the two
// turn-processing pushes; the rest of the client plays the game as an online one, through the
// conductor's local mode. Leaving the game reports its result to the real server.
class LocalServer : public Singleton<LocalServer>, public LocalAnswers, public LocalPushSource {
public:
    static constexpr uint32_t computerPlayerId = 0x7FFFFFD0;
    static constexpr int32_t modeTraining = 0;
    static constexpr int32_t modeCampaign = 1;
    static constexpr int32_t modeMapFile = 2;

    // The conductor whose local mode offline games use: this server answers its calls and gives
    // its made-up pushes from now on (the calls answer locally only while local mode is on).
    void attach(std::shared_ptr<SocketConductor> conductor);
    const std::shared_ptr<SocketConductor>& conductor() const { return conductor_; }

    // An offline mission on the map of that id, fetched from the server unless cached. Mission 0
    // outside the campaign is the boot camp: its first turn is processed at once and its briefing
    // opens. False, with local mode left, when the game cannot be made.
    bool startMission(int32_t missionId, int32_t mapId, bool campaign);
    // A game on "maps/<name>.bp2"; with CommandLine the name may also be a map file anywhere (the
    // player's own --map), never with a name from outside. False, with local mode left, when the
    // game cannot be made.
    bool startMap(const std::string& name, MapFileSource source = MapFileSource::Archive);
    // Hides the briefing, leaves local mode and reports the game's result to the server, once per
    // game.
    void sendGameResult();

    // The steps of a start, each on a fresh game.
    bool createGame(int32_t mapId, bool waitForOrders);
    bool createGameFromFile(const std::string& name, MapFileSource source = MapFileSource::Archive);
    // Processes turn 0 on the initial state and stores record 1; false, storing nothing, when the
    // rules refuse it.
    bool storeInitialTurn(const std::string& initialState);
    // Processes the turn with the orders of its record and appends the next record; false, leaving
    // the records as they were, when there is no such turn or the rules refuse it.
    bool processTurn(int32_t turnNumber);
    // The local player's kills, units lost and gold earned from the newest full state.
    bool getLocalPlayerResult(int32_t& kills, int32_t& unitsLost, int32_t& goldEarned) const;

    // LocalAnswers.
    bool getPlayerGameState(
        int& turnNumber, std::string& gameState, std::string& previousState, std::string& playback) override;
    std::vector<GamePlayerRecord> getGameDetails() override;
    bool submitOrders(const std::string& orders) override;
    std::vector<DeckRecord> playerDecks() override;
    bool playerInventory(InventoryRecord& out) override;

    // LocalPushSource: TurnProcessingStarted after a submit, then TurnProcessingCompleted with the
    // turn processed in between. A turn the rules refuse gives the completed push with its error
    // set, which makes the client leave; the next update then reports the result, as leaving does.
    bool makeLocalTurnPush(std::unique_ptr<XmlNode>& element, std::string& name) override;

    // The player the offline game is played as: the logged-in player, or player 1 when nobody
    // is logged in (the world reads id 0 as nobody's).
    static uint32_t localPlayerId();
    static constexpr uint32_t madeUpPlayerId = 1;
    // His name in the game, where no login gave one.
    static constexpr const char* offlinePlayerName = "Player";

    // The seed of a new game's set-up; the clock's seconds when empty.
    std::function<uint32_t()> setupSeedSource;

    int64_t startTime = 0;
    std::vector<LocalTurnRecord> turns;
    int32_t turnCount = 0;
    int32_t pushState = 0; // 0 idle, 1 a started push due, 2 a completed push due
    bool won = false;
    int32_t mapId = 0;
    int32_t missionId = 0;
    int32_t mode = modeTraining;
    // The result was reported; a refused turn makes it due.
    bool resultSent = false;
    bool resultDue = false;
    // The last start was refused because its map has no computer seat: offline nobody would play
    // against the player, and the game would be won before its first turn.
    bool refusedWithoutComputer = false;
    // The game is played without a login, as the made-up player: the server knows no collection
    // of his, so the session holds the bundled offline one while the game lasts.
    bool offlinePlayer = false;

private:
    friend class Singleton<LocalServer>;
    LocalServer();

    // A new game's fields, the records emptied.
    void resetGame(int32_t gameMapId);
    // The bundled collection into the session, for a player without a login.
    static void giveOfflineCollection();
    // The game open now, if any, left as its Exit would leave it.
    static void leaveOpenGame();
    void enterLocalMode(bool on);
    // The end of a start: local mode left when it failed, the game joined when it did not.
    bool finishStart(bool started);
    // The newest record; null before the first.
    LocalTurnRecord* newestRecord();
    // Sets up the game on the current map for the local player and stores its first turn.
    bool setUpGame(const std::string& mapFile);
    void showBriefing();

    std::shared_ptr<SocketConductor> conductor_;
    // This singleton as the calls and the conductor hold it: never owning, since it lives until
    // exit.
    std::shared_ptr<LocalServer> self_;
};

} // namespace vx
