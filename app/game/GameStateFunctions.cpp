#include "app/game/GameStateFunctions.h"

#include "app/ConnectionUp.h"
#include "app/GameApp.h"
#include "app/LocalServer.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameWindows.h"
#include "app/game/MapLoader.h"
#include "app/game/PlaybackInputHandler.h"
#include "app/game/Surrender.h"
#include "app/game/UndoStack.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/GameUi3.h"
#include "app/screens/InGameDialogOpener.h"
#include "audio/SoundManager.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "ui/MenuStack.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexPlayback.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/ServerErrorLog.h"
#include "world/Unit.h"
#include "world/UnitDisplayFactory.h"
#include "world/UnitOrder.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <algorithm>
#include <list>
#include <map>
#include <utility>

namespace vx {

namespace {

// The server's number of the first turn played after the deck turn.
constexpr int32_t firstPlayedTurn = 2;

// Game-log event kind of an elimination.
constexpr int eliminationEventKind = 1;

GameFlowState& flow()
{
    return *GameFlowState::instance();
}

GameContext& game()
{
    return *GameContext::instance();
}

GameUi3* rootScreen()
{
    return flow().rootScreen.get();
}

MapLoader& mapLoader()
{
    std::unique_ptr<MapLoader>& loader = flow().mapLoader;
    if (!loader) {
        const GameApp* app = GameApp::instance();
        loader = std::make_unique<MapLoader>(app ? app->conductor : nullptr);
    }
    return *loader;
}

HexTerrain* terrain()
{
    return dynamic_cast<HexTerrain*>(World::instance()->terrain.get());
}

// Mission dialogs and the playback's messages open on the given layer. The client's opener is
// installed on first use; an opener somebody else installed (a test's) is left as it is.
void setDialogLayer(WindowLayer layer)
{
    if (const std::shared_ptr<InGameDialogOpener> ours = InGameDialogOpener::installed())
        ours->layer = layer;
    else if (!InGameDialogs::instance()->hasOpener())
        InGameDialogOpener::install(layer, WindowScope::game());
}

// The turn's mission dialog, when the map has one for the loaded turn.
void openMissionDialog()
{
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return;
    const auto entry = map->turnDialogs.find(game().turnNumber);
    if (entry == map->turnDialogs.end())
        return;
    const std::shared_ptr<InGameDialog> dialog = InGameDialogs::instance()->open("ui/missiondialogs/" + entry->second);
    if (GameUi3* ui = rootScreen(); ui && dialog)
        ui->setMissionDialog(std::dynamic_pointer_cast<Window>(dialog));
}

void showGameEvent(const std::string& text)
{
    if (GameUi3* ui = rootScreen())
        ui->showGameEvent(text);
}

void setHudMode(GameUiMode mode)
{
    if (GameUi3* ui = rootScreen())
        ui->setMode(mode);
}

void refreshPlayerInfoAndRanks()
{
    if (GameUi3* ui = rootScreen()) {
        ui->updatePlayerInfo();
        ui->updatePlayerRanks();
    }
}

// Makes the edit state the shown one (from the playback state) and attaches it.
void showEditState(const char* detachTrace)
{
    GameContext& context = game();
    HexState* edit = context.editState.get();
    if (context.currentState && context.currentState == context.playbackState.get()) {
        Trace::print("%s", detachTrace);
        context.currentState->detachDisplays();
        Trace::print("setting current state to edit state");
        context.currentState = edit;
    }
    if (edit && !edit->displaysAttached()) {
        Trace::print("attaching edit state");
        edit->attachDisplays();
    }
}

// The line told when a player leaves the game; names go into the text, never into a format.
std::string eliminationLine(uint32_t eliminated, uint32_t eliminator)
{
    const uint32_t me = GameFlowState::localPlayerId();
    const PlayerNames& names = *PlayerNames::instance();
    if (eliminated == me)
        return eliminator == 0 ? std::string("you surrendered") : "you were eliminated by " + names.getName(eliminator);
    const std::string name = names.getName(eliminated);
    return eliminator == 0 ? name + " surrendered" : name + " was eliminated by " + names.getName(eliminator);
}

bool ordersDiffer(const Unit& edited, const Unit& sent)
{
    if (edited.movement != sent.movement)
        return true;
    const bool followsPath = edited.movement == MovementMode::Path || edited.movement == MovementMode::PathTarget;
    const bool hasTarget = edited.movement == MovementMode::PathTarget || edited.movement == MovementMode::Pursuit;
    return (followsPath && edited.path != sent.path) || (hasTarget && edited.target != sent.target);
}

// An offline game's result goes to the server when the player leaves it, and the connection
// leaves local mode.
void sendOfflineGameResult() { LocalServer::instance()->sendGameResult(); }

} // namespace

void createGameStates(std::shared_ptr<UnitDisplayFactory> displayFactory)
{
    GameContext& context = game();
    auto playback = std::make_unique<HexState>();
    auto edit = std::make_unique<HexState>();
    playback->setDisplayFactory(displayFactory);
    edit->setDisplayFactory(std::move(displayFactory));
    playback->name = "playback";
    edit->name = "edit";
    context.currentState = playback.get();
    context.playbackState = std::move(playback);
    context.editState = std::move(edit);
    // Unit ids are the game's own: what was kept of another game means nothing here.
    flow().keptBlockings.clear();
}

bool loadGameState(const std::string& playbackText, int32_t turnNumber, const std::string& gameStateText,
                   const std::string& previousStateText)
{
    Trace::print("loading game state state");
    if (turnNumber == 0) {
        Trace::print("client cannot read gamestate with turn number 0");
        return false;
    }
    // What was open for another turn ended with it, though the client was not told (a lost
    // connection, a missed push).
    GameWindows::instance()->turnLoaded(turnNumber);
    // A card still open on the old turn refunds into the state it charged before that is replaced.
    UndoStack::endEditsInProgress();
    UndoStack::instance()->clear();

    GameContext& context = game();
    bool detached = false;
    if (context.currentState && context.currentState->displaysAttached()) {
        Trace::print("current game state exists - detaching existing state");
        context.currentState->detachDisplays();
        // The detached figures leave the world at its next update: run it now.
        World::instance()->update(0.0f);
        detached = true;
    }

    GameFlowState& state = flow();
    state.previousStateText = previousStateText;
    state.playbackText = playbackText;
    state.gameStateText = gameStateText;

    bool result = resetEditState();
    if (result) {
        context.turnNumber = turnNumber;
        if (turnNumber > 1 && !state.playbackText.empty())
            result = restorePlayback();
    }
    if (detached)
        Trace::print("isAttached wants to reattach current game state here");
    WindowManager::instance()->notifyTree();
    return result;
}

bool resetEditState()
{
    Trace::print("resetting edit state");
    // First, so that an open card's refund and a finished edit's record land in the state and
    // history thrown away, not in the reloaded ones.
    UndoStack::endEditsInProgress();
    UndoStack::instance()->clear();

    HexState* edit = game().editState.get();
    if (!edit)
        return false;
    const bool wasAttached = edit->displaysAttached();
    if (wasAttached) {
        Trace::print("detaching edit state");
        edit->detachDisplays();
    }
    GameFlowState& state = flow();
    const bool result = reloadEditState(*edit);
    if (result) {
        updateFogOfWar();
        state.pendingOrders.clear();
        state.refreshPlayerInfo();
    }
    if (wasAttached) {
        Trace::print("re-attaching edit state as per attahced var");
        edit->attachDisplays();
    }
    return result;
}

bool reloadEditState(HexState& target)
{
    Trace::print("reloading edit state");
    UndoStack::instance()->clear();

    const std::shared_ptr<ScopedReader> reader = DocumentText::reader(flow().gameStateText);
    if (!reader)
        return false;
    // The units get their displays once their map is current (the displays draw their paths on it).
    const bool displaysEnabled = target.displaysEnabled;
    target.displaysEnabled = false;
    const bool restored = target.restoreFromReader(*reader);
    target.displaysEnabled = displaysEnabled;
    if (!restored)
        return false;

    const bool byId = target.mapId > 0;
    const bool loaded = byId ? mapLoader().loadMapById(static_cast<int32_t>(target.mapId)) : mapLoader().loadMapFile(target.map);
    if (!loaded) {
        const std::string message =
            byId ? "unable to load map " + std::to_string(target.mapId) : "unable to load map " + target.map;
        Trace::print("%s", message.c_str());
        GameLogger::instance()->log(message);
        logServerError(__FILE__, __LINE__, "%s", message.c_str());
        return false;
    }
    if (target.getDisplayFactory() && target.displaysEnabled)
        target.createDisplays();
    return true;
}

bool restorePlayback()
{
    Trace::print("restoring playback");
    GameFlowState& state = flow();
    const std::shared_ptr<ScopedReader> reader = DocumentText::reader(state.playbackText);
    if (!reader)
        return false;

    HexState* playbackState = game().playbackState.get();
    const bool wasAttached = playbackState && playbackState->displaysAttached();
    if (wasAttached) {
        Trace::print("detaching playback state");
        playbackState->detachDisplays();
    }

    state.currentPlayback = std::make_unique<HexPlayback>();
    bool result = state.currentPlayback->restoreFromReader(*reader) && playbackState &&
        DocumentText::read(state.previousStateText, *playbackState);
    if (result) {
        HexPlayback& playback = *state.currentPlayback;
        playback.state = playbackState;
        playback.elapsed = 0.0f;
        playback.playing = false;
        playback.blockingCount = 0;
        updateFogOfWar();
    }
    if (wasAttached) {
        Trace::print("re-attaching playback state as per isAttached var");
        playbackState->attachDisplays();
    }
    return result;
}

void updateFogOfWar()
{
    const std::shared_ptr<HexMap> map = currentMap();
    HexTerrain* shown = terrain();
    if (!map || !shown)
        return;
    shown->dimAllHexes(true);
    if (HexState* state = game().currentState) {
        const uint32_t me = GameFlowState::localPlayerId();
        for (const auto& [hex, contents] : map->hexes)
            if (state->canPlayerSeeHex(me, hex))
                shown->dimHex(hex, false);
    }
    Trace::print("FOW");
}

bool setPlaybackMode()
{
    Trace::print("setting playback mode");
    GameFlowState& state = flow();
    SoundManager& sounds = *SoundManager::instance();
    sounds.stopSound(state.playbackMusic);
    state.playbackMusic = sounds.play("background", SoundCategory::Effects, 1.0f, true);

    showGameEvent("");
    setHudMode(GameUiMode::ViewTurn);
    showGameEvent("Playback Turn " + std::to_string(game().turnNumber - 2));
    setDialogLayer(WindowLayer::dialog);

    InputHandlerStack::instance()->pushHandler(std::make_shared<PlaybackInputHandler>());

    GameContext& context = game();
    if (context.currentState && context.currentState == context.editState.get()) {
        if (context.currentState->displaysAttached()) {
            Trace::print("detaching current gamestate");
            context.currentState->detachDisplays();
        }
        context.currentState = context.playbackState.get();
    }
    if (HexState* playback = context.playbackState.get(); playback && !playback->displaysAttached()) {
        Trace::print("attaching current playback state");
        playback->attachDisplays();
    }
    updateFogOfWar();
    if (state.currentPlayback) {
        state.currentPlayback->playing = true;
        state.currentPlayback->blockingCount = 0;
    }
    return true;
}

bool enterEditTurn()
{
    GameFlowState& state = flow();
    SoundManager& sounds = *SoundManager::instance();
    sounds.stopSound(state.playbackMusic);
    sounds.play("acceptingOrders", SoundCategory::Unscaled, 1.0f, false);

    setHudMode(GameUiMode::EditTurn);
    showGameEvent("Entering Turn " + std::to_string(game().turnNumber - 1));
    showEditState("detaching gamestate");

    if (HexState* edit = game().editState.get())
        for (const auto& unit : edit->units)
            unit->refreshTargetPosition(edit->units);

    updateFogOfWar();
    refreshPlayerInfoAndRanks();
    setDialogLayer(WindowLayer::dialog);
    openMissionDialog();
    return true;
}

bool openDeckPage()
{
    const auto& pages = MenuStack::instance()->pages();
    if (std::any_of(pages.begin(), pages.end(), [](const std::shared_ptr<MenuBase>& page) {
            return std::dynamic_pointer_cast<CurrentDeckDlg>(page) && !page->popRequested && !page->removeOnClose;
        }))
        return false;
    std::shared_ptr<CurrentDeckDlg> deck;
    if (!PersistableFactory::instance()->restore(CurrentDeckDlg::definitionName, deck) || !deck)
        return false;
    // The page turn 1 is edited on: it is its turn's, and goes when the turn ends by any way.
    MenuStack::instance()->push(deck, GameWindows::thisTurn());
    if (GameApp* app = GameApp::instance()) {
        app->turnProcessingStarted.connect(deck.get(), &CurrentDeckDlg::onTurnProcessingStarted);
        app->surrendered.connect(deck.get(), &CurrentDeckDlg::onSurrendered);
        if (app->conductor)
            deck->requestInventory(*app->conductor);
    }
    return true;
}

bool setDeckEditMode()
{
    Trace::print("setting mode edit deck");
    setHudMode(GameUiMode::ViewTurn);
    openDeckPage();

    showEditState("detaching current game state");
    updateFogOfWar();
    refreshPlayerInfoAndRanks();
    // Above the deck page.
    setDialogLayer(WindowLayer::system);
    openMissionDialog();
    return true;
}

bool updatePlayback(float frameSeconds)
{
    GameFlowState& state = flow();
    HexPlayback* playback = state.currentPlayback.get();
    if (!playback || !playback->playing)
        return false;
    bool visibilityChanged = false;
    bool failed = false;
    const bool goesOn = playback->applyEvents(frameSeconds, visibilityChanged, failed);
    if (failed) {
        GameLogger::instance()->log("** error in playback -- playback aborted **");
        return false;
    }
    if (!goesOn)
        return false;
    if (visibilityChanged)
        updateFogOfWar();

    // Ascending player id: the table is ordered by it.
    const std::map<uint32_t, uint32_t> eliminations = std::exchange(playback->eliminations, {});
    for (const auto& [eliminated, eliminator] : eliminations)
        GameLogger::instance()->logEvent(eliminationEventKind, eliminationLine(eliminated, eliminator));
    return true;
}

std::vector<std::shared_ptr<UnitOrder>> collectUnitOrders()
{
    std::vector<std::shared_ptr<UnitOrder>> result;
    // The state as the server sent it; without a display factory it makes no displays.
    HexState sent;
    const HexState* edit = game().editState.get();
    if (!edit || !reloadEditState(sent))
        return result;

    std::map<int32_t, const Unit*> sentUnits;
    for (const auto& unit : sent.units)
        sentUnits.emplace(unit->id, unit.get());
    const uint32_t me = GameFlowState::localPlayerId();
    for (const auto& unit : edit->units) {
        if (unit->playerId != me)
            continue;
        const auto found = sentUnits.find(unit->id);
        if (found != sentUnits.end() && !ordersDiffer(*unit, *found->second))
            continue;
        result.push_back(std::make_shared<UnitOrder>(unit->id, unit->path, unit->target, unit->movement));
    }
    return result;
}

namespace {

// The game shown is over or is somebody's replay: nothing of it can change any more.
bool overOrReplay()
{
    const HexState* edit = game().editState.get();
    const GameUi3* ui = rootScreen();
    return (edit && edit->gameOver) || flow().clientState == ClientState::GameOver || (ui && ui->replayMode);
}

bool submissionUnderWay()
{
    const GameApp* app = GameApp::instance();
    return app && app->submitInFlight();
}

// The turn on screen is shown for editing: the client is not elsewhere (the menus, the turn's
// playback, its processing, a loading), the game is not over nor somebody's replay, and the turn's
// submission is not out.
bool turnShownForEditing()
{
    switch (flow().clientState) {
    case ClientState::Menu:
    case ClientState::Playback:
    case ClientState::Processing:
    case ClientState::Loading:
    case ClientState::GameOver:
        return false;
    default:
        break;
    }
    return !overOrReplay() && !submissionUnderWay();
}

// The turn waits on no surrender's answer: a surrender under way may end the game, so nothing
// more is written into the turn nor sent for it until its answer says whether it did.
bool noSurrenderUnanswered()
{
    return !Surrender::underWay();
}

// The turn takes changes: shown for editing, and nothing has ended it for the player.
bool turnTakesChanges()
{
    return turnShownForEditing() && !flow().surrenderPending && noSurrenderUnanswered();
}

} // namespace

bool canSurrenderWithTheTurn()
{
    const GameContext& context = game();
    const bool gameOpen = context.gameId != 0 || context.localGame;
    return gameOpen && context.editState && !overOrReplay() && !flow().surrenderPending && noSurrenderUnanswered();
}

bool canSurrender()
{
    // Online the surrender is a call: it needs the connection up, its session logged in.
    return canSurrenderWithTheTurn() && (game().localGame || connectionUp());
}

bool canChangeTurn()
{
    return turnTakesChanges();
}

bool canBuy()
{
    return turnTakesChanges();
}

bool canOrder()
{
    return turnTakesChanges();
}

bool canPlayCard()
{
    return turnTakesChanges();
}

bool canUndoAll()
{
    return turnShownForEditing();
}

bool canSubmit()
{
    const ClientState state = flow().clientState;
    const bool editing = state == ClientState::EditTurn || state == ClientState::EditDeck;
    return editing && !overOrReplay() && !submissionUnderWay() && noSurrenderUnanswered();
}

bool canReplayTurn()
{
    const GameFlowState& state = flow();
    // The server's turn 2 is the first one played (said as "Turn 1"): behind it is only the deck turn,
    // whose playback has nothing to watch again.
    return state.clientState == ClientState::EditTurn && game().turnNumber > firstPlayedTurn &&
        !state.playbackText.empty();
}

bool canSubmitDeck()
{
    return flow().clientState == ClientState::EditDeck && !overOrReplay() && !flow().surrenderPending &&
        noSurrenderUnanswered() && !submissionUnderWay();
}

void exitGame()
{
    Trace::print("exitgame function");
    UndoStack::instance()->clear();
    SoundManager::instance()->stopLoopingSounds();

    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    input.processPending();

    GameContext& context = game();
    if (context.localGame)
        sendOfflineGameResult();
    // Nothing of an offline game is left open: the game's keys end with it.
    context.localGame = false;
    if (GameApp* app = GameApp::instance())
        app->leaveGame();

    // The game menu and every question about the game close with it.
    GameWindows::instance()->gameEnded();

    GameFlowState& state = flow();
    state.surrenderPending = false;
    state.keptBlockings.clear();
    // The playback acts on the playback state, which is emptied now.
    state.currentPlayback.reset();
    for (HexState* kept : {context.editState.get(), context.playbackState.get()}) {
        if (!kept)
            continue;
        kept->detachDisplays();
        kept->units.clear();
        kept->setDisplayFactory(nullptr);
    }
    World::instance()->clear();

    context.gameId = 0;
    setCurrentMap(nullptr);
    state.gameStateText.clear();
    state.playbackText.clear();
    state.previousStateText.clear();

    if (GameUi3* ui = rootScreen()) {
        if (ui->cardTray)
            ui->cardTray->clearCards();
        ui->closePlayersWindow();
        // The game's last event line is no news on the page the player lands on.
        if (ui->gameEventText)
            ui->gameEventText->setShown(false, true);
    }
}

} // namespace vx
