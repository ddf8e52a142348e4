/*
 * Plays an offline game by keeping one text record per turn and running the turn rules over the
 * newest. A start leaves the open game, turns local mode on, loads a map, runs turn 0 to get the
 * first record and joins as game 0. Then submitOrders stores the orders and sets pushState, and
 * the following calls of makeLocalTurnPush give the started push, process the turn and give the
 * completed one. turnCount numbers the newest record, which sits at index turnCount - 1 of turns.
 * sendGameResult leaves local mode and sends the figures read from that record.
 */
#include "app/LocalServer.h"

#include "app/GameApp.h"
#include "app/OfflineCollection.h"
#include "app/ServerTurnCalls.h"
#include "app/SessionRecords.h"
#include "app/game/GameFlowState.h"
#include "app/game/MapLoader.h"
#include "app/screens/GameUi3.h"
#include "brask/Trace.h"
#include "brask/io/DocumentText.h"
#include "tessera/SocketConductor.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/SendLocalGameRpc.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/NullDisplayFactory.h"
#include "world/OfflineTurnRunner.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vx {

namespace {

// A push document as the game server writes one.
std::unique_ptr<XmlNode> pushDocument(const std::string& name, const std::string& value)
{
    return parseXmlRpc("<?xml version='1.0'?>\n<methodCall>\n<methodName>" + name +
        "</methodName>\n<params>\n<param><value>" + value + "</value></param>\n</params>\n</methodCall>\n");
}

// The result points into game.views, so it is good only while the runner that holds the game
// lives; null when the player has no view.
const PlayerViewRecord* viewOf(const LocalGame& game, uint32_t playerId)
{
    const auto found = std::find_if(
        game.views.begin(), game.views.end(), [&](const PlayerViewRecord& view) { return view.playerId == playerId; });
    return found == game.views.end() ? nullptr : &*found;
}

} // namespace

LocalServer::LocalServer() : self_(this, [](LocalServer*) {}) {}

void LocalServer::attach(std::shared_ptr<SocketConductor> conductor)
{
    conductor_ = std::move(conductor);
    if (conductor_)
        conductor_->setLocalPushSource(self_);
    LocalAnswers::install(self_);
}

uint32_t LocalServer::localPlayerId()
{
    const uint32_t id = ClientSession::instance()->playerId;
    return id != 0 ? id : madeUpPlayerId;
}

void LocalServer::leaveOpenGame()
{
    // Before the new game's map and states are made: leaving the open game empties the world.
    if (GameApp* app = GameApp::instance())
        app->leaveOpenGame();
}

void LocalServer::enterLocalMode(bool on)
{
    if (conductor_)
        conductor_->localGame = on;
}

bool LocalServer::startMission(int32_t mission, int32_t gameMapId, bool campaign)
{
    // Leaving comes before anything is set for the new game: reporting the old game's result reads
    // missionId and mode, and switches local mode off, which would undo the line below if it came
    // later.
    leaveOpenGame();
    enterLocalMode(true);
    missionId = mission;
    mode = campaign ? modeCampaign : modeTraining;
    // The boot camp does not wait for orders: createGame stores record 1 and at once processes
    // turn 1 with empty orders, so the player normally joins at turn 2 with the briefing open.
    const bool briefing = mission == 0 && !campaign;
    const bool started = createGame(gameMapId, !briefing);
    if (started && briefing)
        showBriefing();
    return finishStart(started);
}

bool LocalServer::startMap(const std::string& name, MapFileSource source)
{
    leaveOpenGame();
    enterLocalMode(true);
    mode = modeMapFile;
    missionId = 0;
    return finishStart(createGameFromFile(name, source));
}

bool LocalServer::finishStart(bool started)
{
    if (!started) {
        // Nothing was joined: calls must reach the server again, and no one may submit to a game
        // that has no turn.
        enterLocalMode(false);
        GameContext::instance()->localGame = false;
        return false;
    }
    // The client plays it as game 0; joining answers itself, so the state is loaded after it.
    if (GameApp* app = GameApp::instance()) {
        app->joinGame(0);
        app->focusOnHeadquarters(false);
    }
    GameContext::instance()->localGame = true;
    return true;
}

void LocalServer::resetGame(int32_t gameMapId)
{
    pushState = 0;
    turnCount = 0;
    turns.clear();
    startTime = TesseraConductor::nowSeconds();
    won = false;
    resultSent = false;
    resultDue = false;
    refusedWithoutComputer = false;
    mapId = gameMapId;
    // Nobody logged in (a map given on the command line): the game is played as player 1, with
    // the bundled collection, since no server will tell his cards.
    ClientSession& session = *ClientSession::instance();
    // Id 0 becomes player 1 and plays offline. Id 1, left in the session by an earlier offline
    // game, matches neither branch and keeps offlinePlayer as it was, so a second game gets the
    // collection again. Another id, say 57, is a login and clears the flag.
    if (session.playerId == 0) {
        session.playerId = localPlayerId();
        session.viewedPlayerId = session.playerId;
        offlinePlayer = true;
    } else if (session.playerId != madeUpPlayerId) {
        offlinePlayer = false;
    }
    if (offlinePlayer) {
        giveOfflineCollection();
        // No server names him: his row in the players panel and the results table needs one.
        PlayerNames::instance()->setName(madeUpPlayerId, offlinePlayerName, 0);
    }
}

void LocalServer::giveOfflineCollection()
{
    OfflineCollection collection;
    // Unreadable, it leaves the player without cards, which the game survives.
    OfflineCollection::load(collection);
    SessionRecords& records = *SessionRecords::instance();
    records.inventory = collection.inventory();
    records.inventoryChanged();
}

bool LocalServer::createGame(int32_t gameMapId, bool waitForOrders)
{
    resetGame(gameMapId);
    if (!MapLoader(conductor_).loadMapById(gameMapId)) {
        Trace::print("unable to load map id %d", gameMapId);
        return false;
    }
    if (!setUpGame(""))
        return false;
    // A refusal here does not fail the start: processTurn leaves record 1 as the newest, and the
    // game opens at turn 1.
    if (!waitForOrders)
        processTurn(turnCount);
    return true;
}

bool LocalServer::createGameFromFile(const std::string& name, MapFileSource source)
{
    resetGame(0);
    if (!MapLoader(conductor_).loadMapFile(name, source)) {
        Trace::print("unable to load map %s", name.c_str());
        return false;
    }
    return setUpGame(name);
}

bool LocalServer::setUpGame(const std::string& mapFile)
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (map && !map->hasComputerSeat()) {
        Trace::print("map %s has no computer seat: not played offline", map->fileName.c_str());
        refusedWithoutComputer = true;
        return false;
    }
    Player human;
    human.id = localPlayerId();
    // Team 0 is what processTurn compares the winning team with to set won.
    human.team = 0;
    HexState state;
    // A missing map stops the condition before map is dereferenced. Victory points below 0 become
    // 0, as -1 cast to an unsigned would be 4294967295.
    if (!map || !state.setup(map->name, static_cast<uint32_t>(mapId), mapFile, map->startingGold,
                             static_cast<uint32_t>(std::max(map->victoryPoints, 0)), {human})) {
        Trace::print("unable to set up the offline game");
        return false;
    }
    return storeInitialTurn(DocumentText::write(state));
}

bool LocalServer::storeInitialTurn(const std::string& initialState)
{
    OfflineTurnRunner runner(std::make_shared<ServerTurnCalls>(conductor_));
    if (setupSeedSource)
        runner.setSetupSeedSource(setupSeedSource);
    if (!runner.run(0, {}, initialState))
        return false;
    const LocalGame& game = runner.game();
    const PlayerViewRecord* view = viewOf(game, localPlayerId());
    if (!view) {
        Trace::print("offline game has no view for player %u", localPlayerId());
        return false;
    }
    LocalTurnRecord record;
    record.fullState = game.newStateText;
    record.playerView = view->viewText;
    turns.push_back(std::move(record));
    // The state that turn 0 leaves is the start of turn 1: turnCount becomes 1 and its record is
    // turns[0].
    turnCount = game.turn + 1;
    return true;
}

bool LocalServer::processTurn(int32_t turnNumber)
{
    if (turnNumber < 1 || turnNumber > static_cast<int32_t>(turns.size())) {
        Trace::print("offline game has no turn %d", turnNumber);
        return false;
    }
    // A reference into turns: it must not be used after the push_back below, which may move the
    // records.
    const LocalTurnRecord& current = turns[static_cast<size_t>(turnNumber - 1)];
    const uint32_t playerId = localPlayerId();
    OfflineTurnRunner runner(std::make_shared<ServerTurnCalls>(conductor_));
    const bool ok = runner.run(turnNumber, {{playerId, current.orders}}, current.fullState);
    const LocalGame& game = runner.game();
    // Looked at before ok, so a win the runner has recorded counts even when the turn is then
    // refused or gives no view.
    if (game.gameOver && game.outcome.winningTeam == 0)
        won = true;
    if (!ok)
        return false;
    const PlayerViewRecord* view = viewOf(game, playerId);
    if (!view) {
        Trace::print("offline game has no view for player %u", playerId);
        return false;
    }
    LocalTurnRecord next;
    next.fullState = game.newStateText;
    next.playerView = view->viewText;
    // The playback belongs to the turn just played, the new state to the next: after turn 3,
    // turns[2] gets the playback and turns[3] the state.
    turns[static_cast<size_t>(turnNumber - 1)].playback = view->playbackText;
    turns.push_back(std::move(next));
    turnCount = game.turn + 1;
    return true;
}

// The pointer goes into turns and is void once a further record is appended.
LocalTurnRecord* LocalServer::newestRecord()
{
    if (turnCount < 1 || turnCount > static_cast<int32_t>(turns.size()))
        return nullptr;
    return &turns[static_cast<size_t>(turnCount - 1)];
}

bool LocalServer::getPlayerGameState(
    int& turnNumber, std::string& gameState, std::string& previousState, std::string& playback)
{
    const LocalTurnRecord* newest = newestRecord();
    if (!newest)
        return false;
    turnNumber = turnCount;
    gameState = newest->playerView;
    previousState.clear();
    playback.clear();
    // With turnCount 3 the state comes from turns[2], and the previous state and the playback that
    // led on from it come from turns[1]. Turn 1 has nothing before it, so both stay empty.
    if (turnCount > 1) {
        const LocalTurnRecord& before = turns[static_cast<size_t>(turnCount - 2)];
        previousState = before.playerView;
        playback = before.playback;
    }
    return true;
}

std::vector<GamePlayerRecord> LocalServer::getGameDetails()
{
    const uint32_t playerId = localPlayerId();
    GamePlayerRecord human;
    human.playerId = static_cast<int>(playerId);
    human.name = PlayerNames::instance()->getName(playerId);
    human.rank = SessionRecords::instance()->stats.rank;
    // One record for each computer seat of the map, numbered where there are several.
    const std::shared_ptr<HexMap> map = currentMap();
    const auto computers = map ? std::count_if(map->slots.begin(), map->slots.end(),
                                     [](const PlayerSlot& slot) { return slot.cpu; })
                               : 1;
    std::vector<GamePlayerRecord> players{human};
    for (int k = 0; k < std::max<int>(static_cast<int>(computers), 1); ++k) {
        GamePlayerRecord computer;
        // Two seats give CPU 1 with computerPlayerId and CPU 2 with the id after it. An int has
        // room for 48 such ids, up to 0x7FFFFFFF.
        computer.playerId = static_cast<int>(computerPlayerId) + k;
        computer.name = computers > 1 ? "CPU " + std::to_string(k + 1) : "CPU";
        players.push_back(computer);
    }
    return players;
}

// Nothing is processed here: the orders wait in the newest record until makeLocalTurnPush reaches
// its second step. Submitting again before that replaces them and starts over with the started
// push.
bool LocalServer::submitOrders(const std::string& orders)
{
    LocalTurnRecord* newest = newestRecord();
    if (!newest) {
        Trace::print("offline game has no turn for the orders");
        return false;
    }
    newest->orders = orders;
    pushState = 1;
    return true;
}

std::vector<DeckRecord> LocalServer::playerDecks() { return SessionRecords::instance()->inventory.decks; }

// A logged-in player gets false and out is left alone, since the bundled cards are not his.
bool LocalServer::playerInventory(InventoryRecord& out)
{
    if (!offlinePlayer)
        return false;
    out = SessionRecords::instance()->inventory;
    return true;
}

bool LocalServer::makeLocalTurnPush(std::unique_ptr<XmlNode>& element, std::string& name)
{
    // Comes before the push states: after a refused turn this call gives no push and reports the
    // result, one call later than the error push, so the client is told of the error first.
    if (resultDue) {
        resultDue = false;
        sendGameResult();
        return false;
    }
    switch (pushState) {
    // One submit takes two calls: the first gives the started push and moves to 2, the second does
    // the work, which blocks until the turn is done, and goes back to 0. Processing in the first
    // call would hold back the started push until the turn was over.
    case 1:
        pushState = 2;
        name = "TurnProcessingStarted";
        element = pushDocument(name, "<int>0</int>");
        return true;
    case 2: {
        pushState = 0;
        // A turn the rules refused is told as an error: asking for the same turn again would
        // leave the client waiting for ever.
        const bool processed = processTurn(turnCount);
        resultDue = !processed;
        name = "TurnProcessingCompleted";
        element = pushDocument(name,
            std::string("<struct><member><name>gameId</name><value><int>0</int></value></member>"
                        "<member><name>error</name><value><boolean>") +
                (processed ? "0" : "1") + "</boolean></value></member></struct>");
        return true;
    }
    default:
        return false;
    }
}

bool LocalServer::getLocalPlayerResult(int32_t& kills, int32_t& unitsLost, int32_t& goldEarned) const
{
    if (turnCount < 1 || turnCount > static_cast<int32_t>(turns.size()))
        return false;
    const std::shared_ptr<ScopedReader> reader = DocumentText::reader(turns[static_cast<size_t>(turnCount - 1)].fullState);
    if (!reader) {
        Trace::print("invalid stream");
        return false;
    }
    HexState state;
    state.setDisplayFactory(std::make_shared<NullDisplayFactory>());
    if (!state.restoreFromReader(*reader))
        return false;
    const Player* player = state.findPlayer(localPlayerId());
    if (!player)
        return false;
    kills = player->totalKills();
    unitsLost = player->unitsLost;
    goldEarned = static_cast<int32_t>(player->goldEarned);
    return true;
}

void LocalServer::showBriefing()
{
    const std::shared_ptr<GameUi3>& root = GameFlowState::instance()->rootScreen;
    if (!root || !root->briefing)
        return;
    root->briefing->pages = {"page1.png", "page2.png", "page3.png", "page4.png", "page5.png", "page6.png"};
    root->briefing->pageIndex = 0;
    root->briefing->showPage();
    root->openBriefing();
}

void LocalServer::sendGameResult()
{
    if (const std::shared_ptr<GameUi3>& root = GameFlowState::instance()->rootScreen)
        root->hideBriefing();
    // Off before the call below is sent: in local mode calls can be answered on this client and
    // the report would not reach the server. It is also done when the result was sent already.
    enterLocalMode(false);
    resultDue = false;
    if (resultSent) {
        Trace::print("offline game result already sent");
        return;
    }
    resultSent = true;
    if (offlinePlayer) {
        // The bundled cards leave with the game: a later login must not show them as the
        // player's own before the server tells his.
        SessionRecords& records = *SessionRecords::instance();
        records.inventory = InventoryRecord();
        records.inventoryChanged();
    }
    int32_t kills = 0;
    int32_t lost = 0;
    int32_t gold = 0;
    getLocalPlayerResult(kills, lost, gold); // untouched, all 0, when the result cannot be read
    const int64_t elapsed = TesseraConductor::nowSeconds() - startTime;
    // The newest record is a turn still to be played, so 4 records mean 3 turns. The size is made
    // signed before 1 is taken off: with no record it gives -1, which becomes 0, where an unsigned
    // size would wrap.
    auto call = std::make_shared<SendLocalGameRpc>(nullptr, missionId, mode == modeCampaign,
        static_cast<int>(elapsed), std::max(static_cast<int>(turns.size()) - 1, 0), won, kills, lost, gold);
    if (conductor_)
        conductor_->send(call, false);
}

} // namespace vx
