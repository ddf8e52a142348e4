#include "app/GameApp.h"

#include "app/ConnectionManager.h"
#include "app/LostAnswers.h"
#include "app/DisplaySettings.h"
#include "app/PaidCalls.h"
#include "app/SessionWindows.h"
#include "app/game/CameraInputHandler.h"
#include "app/game/EdgeScrollInputHandler.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameWindows.h"
#include "app/game/GameInputHandler.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PickerInputHandler.h"
#include "app/game/UndoStack.h"
#include "app/game/UnitSelectedHandler.h"
#include "app/screens/GameUi3.h"
#include "app/screens/ImChatControl.h"
#include "app/screens/InGameDialogOpener.h"
#include "app/screens/InGameDlg.h"
#include "app/screens/PostcardManager.h"
#include "app/screens/ServerMessage.h"
#include "app/screens/TaskBar.h"
#include "audio/SoundManager.h"
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/VxError.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/ResourceName.h"
#include "game/SystemInputHandler.h"
#include "game/UnitDisplayFactoryClient.h"
#include "platform/Platform.h"
#include "tessera/FaultResponse.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/AddedToChatPush.h"
#include "tessera/rpcs/DebugPlayerGameStateRpc.h"
#include "tessera/rpcs/GetGameDetailsRpc.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/GetSystemTimeRpc.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "tessera/rpcs/OrdersSubmittedPush.h"
#include "tessera/rpcs/OverclockStartedPush.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/ServerMessagePush.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToGameRpc.h"
#include "tessera/rpcs/TurnProcessingCompletedPush.h"
#include "tessera/rpcs/TurnProcessingStartedPush.h"
#include "tessera/rpcs/UnsubscribeFromGameRpc.h"
#include "ui/ChatDispatcher.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowManager.h"
#include "ui/WindowManagerInputHandler.h"
#include "ui/WindowOpening.h"
#include "world/AchievementList.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <algorithm>
#include <cstdio>

namespace vx {

namespace {

GameApp* theGameApp = nullptr;

// Game-log event kind of a server failure.
constexpr int serverErrorEventKind = 1;

const char* const playbackPrompt = "Playing back turn %d&press ESC to exit";
const char* const deckPrompt = "Choose a deck and press Submit deck&for the deck shown: Cancel, then Submit deck";
const char* const deckSubmittingPrompt = "Submitting your deck is under way.";
const char* const surrenderedPrompt = "You surrendered this game&nothing bought, placed or chosen counts any more";
const char* const ordersPrompt = "Orders Submitted&waiting for other players to submit orders";
const char* const updatePrompt = "Vantorix must be restarted for update - exit game?";

GameContext& game()
{
    return *GameContext::instance();
}

ClientSession& session()
{
    return *ClientSession::instance();
}

uint32_t play(const char* name, int category, bool loop)
{
    return SoundManager::instance()->play(name, category, 1.0f, loop);
}

} // namespace

GameApp::GameApp(std::shared_ptr<TesseraConductor> conductor_) : conductor(std::move(conductor_))
{
    theGameApp = this;
    // The session's, the game's and its turns' windows go with them, from the first window on.
    if (WindowManager* windows = WindowManager::instance())
        windows->windowOpened = [](const std::shared_ptr<Window>& window, const WindowScope& scope) {
            SessionWindows::instance()->windowOpened(window, scope);
            GameWindows::instance()->windowOpened(window, scope);
        };
}

GameApp::~GameApp()
{
    if (theGameApp == this) {
        theGameApp = nullptr;
        if (WindowManager* windows = WindowManager::instance())
            windows->windowOpened = nullptr;
    }
}

GameApp* GameApp::instance()
{
    return theGameApp;
}

std::shared_ptr<TesseraReceiver> GameApp::receiver()
{
    return weak_from_this().lock();
}

bool GameApp::send(const std::shared_ptr<Rpc>& call)
{
    return conductor && conductor->send(call, false);
}

GameUi3* GameApp::rootScreen() const
{
    return GameFlowState::instance()->rootScreen.get();
}

int64_t GameApp::localSeconds()
{
    return platform::Platform::instance().clock().wallClock().seconds;
}

// ---------------------------------------------------------------- start-up

bool GameApp::initialize()
{
    quitRequested = false;
    if (!Application::initialize())
        return false;

    unitFactory = std::make_shared<DefinedUnitFactory>();
    if (!unitFactory->loadTables("units.txt")) {
        Trace::print("error loading units table file");
        return false;
    }
    PersistableFactory::instance()->addDefinedFactory(unitFactory);

    windowVisualFactory = std::make_shared<DefinedWindowVisualFactory>();
    if (!loadWindowVisuals(*windowVisualFactory, "cards.txt")) {
        Trace::print("error loading window visuals");
        return false;
    }
    PersistableFactory::instance()->addDefinedFactory(windowVisualFactory);

    GameFlowState& flow = *GameFlowState::instance();
    flow.pendingOrders.clear();

    // Every state, prompt and handler of a game goes through the root screen: without it the
    // client cannot play, so the start-up fails rather than run without one.
    std::shared_ptr<GameUi3> root;
    if (!GameUi3::load(root)) {
        Trace::print("unable to create the root screen from %s", GameUi3::definitionFile);
        return false;
    }
    flow.rootScreen = root;
    // A surrender taken is told by the game's flow; the screens and the banner follow it.
    flow.surrendered.connect(root.get(), &GameUi3::onSurrendered);
    flow.surrendered.connect(this, &GameApp::onSurrendered);
    // The root screen, its background and the postcards serve every session and game of the program.
    WindowManager::instance()->addWindow(false, root, WindowScope::program());
    root->setBackground(createWindow("ui/main/menuBackground", WindowLayer::background, WindowScope::program()));

    // Mission dialogs and the playback's messages open through the client's opener: they are the
    // game's.
    if (!InGameDialogs::instance()->hasOpener())
        InGameDialogOpener::install(WindowLayer::dialog, WindowScope::game());

    if (PostcardManager::load(postcards))
        WindowManager::instance()->addWindow(false, postcards, WindowScope::program());

    UndoStack::instance()->clear();
    flow.gameStateText.clear();
    flow.playbackText.clear();
    flow.previousStateText.clear();
    // A missing or unreadable catalogue leaves it empty; the game goes on without achievements.
    AchievementList::loadCatalogue();

    inOverclock = false;
    flow.clientState = ClientState::Start;

    if (conductor)
        conductor->addPeriodicRpc(pingSeconds, std::make_shared<PingRpc>(receiver()));
    return true;
}

bool GameApp::addInputHandlers()
{
    InputHandlerStack& stack = *InputHandlerStack::instance();
    stack.fixedHandlers.push_back(std::make_shared<WindowManagerInputHandler>());
    stack.fixedHandlers.push_back(
        std::make_shared<SystemInputHandler>([] { DisplaySettings::instance()->toggleFullScreen(); }));
    stack.pushHandler(std::make_shared<GameInputHandler>());
    stack.pushHandler(std::make_shared<PickerInputHandler>());
    stack.pushHandler(std::make_shared<CameraInputHandler>());
    stack.pushHandler(std::make_shared<EdgeScrollInputHandler>());
    stack.setLabel("base");
    return true;
}

void GameApp::registerPushes()
{
    if (!conductor)
        return;
    const std::shared_ptr<TesseraReceiver> self = receiver();
    for (const std::shared_ptr<PushRpc>& push : std::initializer_list<std::shared_ptr<PushRpc>>{
             std::make_shared<TurnProcessingStartedPush>(self), std::make_shared<TurnProcessingCompletedPush>(self),
             std::make_shared<OrdersSubmittedPush>(self), std::make_shared<OverclockStartedPush>(self),
             std::make_shared<AddedToChatPush>(self), std::make_shared<ServerMessagePush>(self)})
        addPushId(conductor->registerPush(push));
}

void GameApp::releaseConductor()
{
    if (!conductor)
        return;
    for (const int id : pushIds()) {
        std::erase_if(conductor->pushes, [&](const auto& entry) { return entry.second.id == id; });
    }
    dropPushes();
    std::erase_if(conductor->periodic, [this](const TesseraConductor::PeriodicRpc& entry) {
        return entry.call && entry.call->listener.get() == static_cast<TesseraReceiver*>(this);
    });
}

// ---------------------------------------------------------------- the frame

bool GameApp::update(float dt)
{
    if (connectionManager && connectionManager->state == ConnectionState::waitingToRetry)
        connectionManager->tick(dt);
    if (conductor)
        conductor->update(false);
    showDeckSubmission();
    updateOverclockWarnings();
    // The pages start below the task bar while it lies along the top of the screen.
    const std::shared_ptr<TaskBar>& bar = TaskBar::current();
    MenuStack::instance()->keepTopStrip(bar ? bar->topStrip() : 0);
    MenuStack::instance()->update();
    if (clientState() == ClientState::Playback && !updatePlayback(dt)) {
        const HexState* edit = game().editState.get();
        setClientState(edit && edit->gameOver ? ClientState::GameOver : ClientState::EditTurn);
    }
    return !quitRequested;
}

// ---------------------------------------------------------------- the state machine

ClientState GameApp::clientState() const
{
    return GameFlowState::instance()->clientState;
}

void GameApp::setClientState(ClientState newState)
{
    GameFlowState& flow = *GameFlowState::instance();
    const ClientState old = flow.clientState;
    if (newState == old) {
        Trace::printChannels(TraceChannel::GameFlow, "warning: client already in state %s", clientStateName(newState));
        return;
    }
    Trace::printChannels(
        TraceChannel::GameFlow, "client state change: %s --> %s", clientStateName(old), clientStateName(newState));
    SoundManager& sounds = *SoundManager::instance();
    GameUi3* ui = rootScreen();

    switch (old) {
    case ClientState::Menu:
        sounds.stopSound(menuMusic);
        break;
    case ClientState::Playback:
        if (ui)
            ui->popPrompt();
        sounds.stopLoopingSounds();
        InputHandlerStack::instance()->popToLabel("base");
        break;
    case ClientState::EditTurn:
        sounds.stopSound(editMusic);
        if (ordersSubmitted && ui)
            ui->popPrompt();
        break;
    case ClientState::EditDeck:
        sounds.stopSound(editMusic);
        if (ui) {
            ui->popPrompt();
            if (ordersSubmitted)
                ui->popPrompt();
        }
        break;
    default:
        break;
    }
    if (surrenderPromptShown_ && ui)
        ui->popPrompt();
    surrenderPromptShown_ = false;

    flow.clientState = newState;
    // A turn's windows end with its editing; the game's with the game: its game-over window or
    // its leaving.
    if (newState == ClientState::Menu)
        gameEnded("left");
    else if (newState == ClientState::GameOver)
        gameEnded("over");
    else if (newState != ClientState::EditTurn && newState != ClientState::EditDeck &&
             newState != ClientState::MissionDialogOpen) {
        GameWindows::instance()->turnEnded();
        // The turn's editing handlers (a unit's path, a card's targets, a placement) end with it.
        if (old == ClientState::EditTurn || old == ClientState::EditDeck)
            InputHandlerStack::instance()->popToLabel("base");
    }

    switch (newState) {
    case ClientState::Menu:
        if (ui)
            ui->setMode(GameUiMode::Menus);
        menuMusic = play("menuLoop", SoundCategory::Music, true);
        break;
    case ClientState::Loading:
        if (ui)
            ui->setMode(GameUiMode::Processing);
        break;
    case ClientState::Playback: {
        setPlaybackMode();
        char prompt[128];
        std::snprintf(prompt, sizeof prompt, playbackPrompt, game().turnNumber - 2);
        if (ui)
            ui->pushPrompt(prompt);
        break;
    }
    case ClientState::EditTurn:
        editMusic = play("editModeLoop", SoundCategory::Music, true);
        enterEditTurn();
        if (flow.surrenderPending)
            showSurrenderPrompt();
        break;
    case ClientState::EditDeck:
        if (ui)
            ui->pushPrompt(deckPrompt);
        sounds.stopSound(flow.playbackMusic);
        editMusic = play("editModeLoop", SoundCategory::Music, true);
        setDeckEditMode();
        if (flow.surrenderPending)
            showSurrenderPrompt();
        break;
    case ClientState::MissionDialogOpen:
        if (ui)
            ui->setMode(GameUiMode::MissionDialog);
        break;
    case ClientState::Processing:
        play("gameLocked", SoundCategory::Unscaled, false);
        break;
    case ClientState::GameOver:
        if (ui) {
            ui->setMode(GameUiMode::GameEnded);
            // The gold counter and the players panel read the final state too, as the table does:
            // the last turn's gold and points would otherwise stay behind on screen beside it.
            ui->updatePlayerInfo();
            ui->updatePlayerRanks();
            if (ui->gameOver && game().editState)
                ui->gameOver->fillResults(*game().editState);
        }
        break;
    case ClientState::Start:
        break;
    }
}

void GameApp::dropOpenGame()
{
    // Handlers (a card's input, a selection) and undo entries point into the edit state, and
    // the pending orders belong to its turn: all go before the states do.
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    input.processPending();
    UndoStack::instance()->clear();
    GameFlowState& flow = *GameFlowState::instance();
    flow.pendingOrders.clear();
    flow.currentPlayback.reset();
    if (HexState* shown = game().currentState)
        shown->detachDisplays();
}

void GameApp::joinGame(int32_t gameId)
{
    Trace::printChannels(TraceChannel::GameFlow, "joining game %d", gameId);
    openFreshGame();
    session().viewedPlayerId = session().playerId;
    pushGamePage();
    game().gameId = gameId;
    inOverclock = false;
    setClientState(ClientState::Loading);
    Trace::printChannels(TraceChannel::GameFlow, "subscribing to game %d", gameId);
    send(std::make_shared<SubscribeToGameRpc>(receiver(), gameId));
    focusHeadquartersPending = true;
    GameLogger::instance()->clear();
    dockTaskBar(true);
}

void GameApp::openFreshGame()
{
    leaveOpenGame();
    stateLoaded = false;
    dropOpenGame();
    gameEnded("replaced");
    GameFlowState::instance()->surrenderPending = false;
    game().reset();
    // The unit displays switch the unit orders menu's "unload" as the shown unit carries a
    // passenger or not.
    createGameStates(std::make_shared<UnitDisplayFactoryClient>([](bool enabled) {
        const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen;
        if (ui && ui->unitOrders)
            ui->unitOrders->setUnloadEnabled(enabled);
    }));
}

void GameApp::leaveGame()
{
    GameContext& context = game();
    Trace::printChannels(TraceChannel::GameFlow, "leaving game %d", context.gameId);
    stateLoaded = false;
    setClientState(ClientState::Menu);
    // Unsubscribed with the game's id before it is forgotten.
    send(std::make_shared<UnsubscribeFromGameRpc>(receiver(), context.gameId));
    MenuStack::instance()->requestPopThrough(gamePage_.lock());
    gamePage_.reset();
    context.gameId = 0;
    context.chatRoomId = 0;
    loadingScreenPending = true;
    if (GameUi3* ui = rootScreen()) {
        ui->replayMode = false;
        // The game's room is left with the game: a reconnection must not join it again.
        ui->chatRoomId = 0;
        if (const std::shared_ptr<ChatClient> view = ui->logChatView(); view && ChatDispatcher::instance())
            ChatDispatcher::instance()->removeClient(view.get());
    }
    replayMode = false;
    dockTaskBar(false);
}

void GameApp::leaveOpenGame()
{
    const std::shared_ptr<MenuBase> page = gamePage_.lock();
    if (!page)
        return;
    // A game opened over another (a found match pushed in while one is played) leaves the first
    // as its Exit would: its windows and pages close and its pushes stop. Its page goes at once,
    // or it would stay under the new game's and be all that is left once that one is left.
    Trace::printChannels(TraceChannel::GameFlow, "leaving game %d for another", game().gameId);
    exitGame();
    MenuStack::instance()->popThrough(page);
}

void GameApp::pushGamePage()
{
    // The game's own page stands for the game under the menus: leaving the game takes it away
    // (leaveGame), and nothing else may, not even a lost connection, which ends the game's windows
    // while the game goes on behind the reconnection.
    auto page = std::make_shared<MenuBase>();
    gamePage_ = page;
    MenuStack::instance()->push(page, WindowScope::session());
}

void GameApp::viewPlayback(uint32_t playerId, int32_t gameId, int32_t turn)
{
    // The replay's states are its own, as a joined game's are: without them no turn could load.
    openFreshGame();
    replayMode = true;
    setClientState(ClientState::Loading);
    game().gameId = gameId;
    game().turnNumber = turn;
    session().viewedPlayerId = playerId;
    send(std::make_shared<GetGameDetailsRpc>(receiver(), gameId));
    pushGamePage();
    inOverclock = false;
    Trace::print("viewing playback of game %d", gameId);
    focusHeadquartersPending = true;
    GameLogger::instance()->clear();
    dockTaskBar(true);
}

bool GameApp::submitOrders(const std::shared_ptr<SubmitOrdersRpc>& call)
{
    const GameContext& context = game();
    const CallKind flight = paidcalls::submitOrders(context.gameId);
    if (paidcalls::underWay(flight)) {
        Trace::print("orders for turn %d not sent again: the last submission is not answered yet", context.turnNumber);
        return false;
    }
    if (GameUi3* ui = rootScreen(); ui && ui->orderMenu)
        ui->orderMenu->setSubmitted(true);
    const bool sent = paidcalls::send(call, flight);
    if (!sent)
        reenableSubmit();
    stopTenSecondsClock();
    return sent;
}

bool GameApp::submitInFlight() const
{
    return paidcalls::underWay(paidcalls::submitOrders(game().gameId));
}

void GameApp::replayTurn()
{
    InputHandlerStack::instance()->popToLabel("base");
    const HexState* playback = game().playbackState.get();
    if (!playback || playback->playerIds(false).empty()) {
        GameLogger::instance()->log("no playback available");
        return;
    }
    setClientState(ClientState::Playback);
}

void GameApp::requestDebugGameState(int32_t turn)
{
    send(std::make_shared<DebugPlayerGameStateRpc>(
        receiver(), static_cast<int>(session().viewedPlayerId), game().gameId, turn));
}

void GameApp::debugViewPlayer(uint32_t playerId)
{
    session().viewedPlayerId = playerId;
    send(std::make_shared<DebugPlayerGameStateRpc>(
        receiver(), static_cast<int>(playerId), game().gameId, game().turnNumber));
}

void GameApp::resubscribeOnReconnect()
{
    const int32_t gameId = game().gameId;
    if (gameId == 0)
        return;
    Trace::print("resubscribing to game %d on reconnect", gameId);
    send(std::make_shared<SubscribeToGameRpc>(receiver(), gameId));
}

void GameApp::onConnectionLost()
{
    if (clientState() != ClientState::Menu && game().gameId != 0)
        gameEnded("out of reach");
}

void GameApp::gameEnded(const char* how)
{
    Trace::printChannels(TraceChannel::GameFlow, "game %d ended for its windows: %s", game().gameId, how);
    GameWindows::instance()->gameEnded();
}

void GameApp::onSurrendered()
{
    const ClientState state = clientState();
    if (state == ClientState::EditTurn || state == ClientState::EditDeck)
        showSurrenderPrompt();
    surrendered();
}

void GameApp::showDeckSubmission()
{
    if (clientState() != ClientState::EditDeck)
        return;
    GameUi3* ui = rootScreen();
    if (!ui || ui->prompts.empty())
        return;
    const bool sending = submitInFlight();
    const std::string& top = ui->prompts.back();
    if (sending && top == deckPrompt) {
        ui->popPrompt();
        ui->pushPrompt(deckSubmittingPrompt);
    } else if (!sending && top == deckSubmittingPrompt) {
        ui->popPrompt();
        ui->pushPrompt(deckPrompt);
    }
}

void GameApp::showSurrenderPrompt()
{
    GameUi3* ui = rootScreen();
    if (surrenderPromptShown_ || !ui)
        return;
    ui->pushPrompt(surrenderedPrompt);
    surrenderPromptShown_ = true;
}

void GameApp::connectResubscribe(ConnectionManager& manager)
{
    if (conductor)
        lostAnswers = std::make_shared<LostAnswers>(*conductor, manager);
    manager.connectionLost.connect(this, &GameApp::onConnectionLost);
    manager.reconnected.connect(this, &GameApp::resubscribeOnReconnect);
    track(manager.loginFailed.connect([this](const std::string& said) { onSessionLost(said); }));
}

void GameApp::endSession(const char* how)
{
    // The ended session's calls end in the trace alone: nothing of it is said on the next pages,
    // nor settled under another login.
    if (conductor)
        conductor->forgetCalls(how);
    if (lostAnswers)
        lostAnswers->forget();
    if (connectionManager)
        connectionManager->stop();
    leaveOpenGame();
    SessionWindows::instance()->sessionEnded(how);
}

void GameApp::onSessionLost(const std::string& said)
{
    endSession("lost: the renewed login was refused");
    // Said on the login page, which outlives the session.
    showMessageDialog(messagekind::ok, said, true, WindowScope::program());
}

void GameApp::enterTurnMode()
{
    ordersSubmitted = false;
    updateFogOfWar();
    const GameContext& context = game();
    ClientState target = ClientState::EditTurn;
    if (context.turnNumber > 1 && !GameFlowState::instance()->playbackText.empty()) {
        target = ClientState::Playback;
    } else if (context.turnNumber == 1) {
        Trace::printChannels(TraceChannel::GameFlow, "new game state is on turn 1 - set edit deck mode");
        target = ClientState::EditDeck;
    } else {
        Trace::printChannels(TraceChannel::GameFlow, "new game state turn != 1 - set edit turn mode");
    }
    setClientState(target);
    if (focusHeadquartersPending) {
        focusOnHeadquarters(false);
        focusHeadquartersPending = false;
    }
    GameUi3* ui = rootScreen();
    if (!ui)
        return;
    if (context.currentState)
        ui->loadPlayersWindow(context.currentState->playerIds(false));
    ui->updatePlayerInfo();
    if (ui->info) {
        const HexState* shown = context.currentState;
        const std::shared_ptr<HexMap> map = currentMap();
        ui->info->setMapName(map ? map->name : std::string());
        ui->info->pointsToWin = shown ? static_cast<int32_t>(shown->victoryPoints) : 0;
        ui->info->turn = context.turnNumber - 1;
        ui->info->gameNumber = context.gameId;
        ui->info->turnLimit = shown ? static_cast<int32_t>(shown->turnLimit) : 0;
        ui->info->updateTexts();
    }
    if (ui->replayGame)
        ui->replayGame->setStep(context.turnNumber - 1);
}

void GameApp::focusOnHeadquarters(bool select)
{
    const std::shared_ptr<Unit> headquarters = GameInputHandler::centerCameraOnHeadquarters();
    if (!select || !headquarters)
        return;
    const bool own = headquarters->playerId == session().viewedPlayerId;
    auto handler = std::make_shared<UnitSelectedHandler>(own, headquarters);
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    handler->activate();
    input.pushHandler(handler);
}

void GameApp::dockTaskBar(bool docked)
{
    const std::shared_ptr<TaskBar>& bar = TaskBar::current();
    if (bar)
        bar->dockToBottom(docked);
    // The game's panels stand on the docked bar: under it the order menu's lowest buttons could
    // be neither seen nor clicked.
    if (GameUi3* ui = rootScreen())
        ui->keepBottomStrip(docked && bar ? bar->panelHeight() : 0);
}

// ---------------------------------------------------------------- turn clocks

void GameApp::updateOverclockWarnings()
{
    const ClientState state = clientState();
    if (state != ClientState::Loading && state != ClientState::Playback && state != ClientState::EditTurn &&
        state != ClientState::EditDeck)
        return;
    const int64_t now = localSeconds();
    const TurnClock::Tick tick = turnClock.tick(now, serverTimeOffset, game().turnNumber, ordersSubmitted);
    GameUi3* ui = rootScreen();
    if (tick.changed) {
        if (ui && ui->goldClock)
            ui->goldClock->setTimeRemaining(tick.remaining);
        if (ui && ui->waitingToStart)
            ui->waitingToStart->setTimeRemaining(tick.remaining);
        if (tick.thirtySecondWarning) {
            Trace::print("30 second warning");
            play("thirtySecondsDialog", SoundCategory::Dialog, false);
        }
        if (tick.tenSecondWarning) {
            play("tenSecondsDialog", SoundCategory::Dialog, false);
            tenSecondsClockSound = play("tenSecondsClock", SoundCategory::Unscaled, true);
        }
    }
    if (inOverclock) {
        if (ui && ui->players)
            ui->players->updateClocks(static_cast<int32_t>(now - overclockStart));
        else
            Trace::print("ignore setTimeSinceOverclockStarted - window not created");
    }
}

void GameApp::stopTenSecondsClock()
{
    if (tenSecondsClockSound == 0)
        return;
    SoundManager::instance()->stopSound(tenSecondsClockSound);
    tenSecondsClockSound = 0;
}

// ---------------------------------------------------------------- replies

void GameApp::onPing(int serverBuild)
{
    if (buildNumber == 0 || buildNumber >= serverBuild)
        return;
    if (updateDialog && updateDialog->isShownInTree())
        return;
    // The offer to restart is the session's: a game ending meanwhile does not take it away.
    std::shared_ptr<MessageDialog> dialog = makeMessageDialog(messagekind::okCancel, updatePrompt, true);
    if (!dialog)
        return;
    updateDialog = dialog;
    dialog->okSignal.connect(this, &GameApp::requestQuit);
    WindowManager::instance()->addWindow(true, dialog, WindowScope::session());
}

void GameApp::onGetGameDetails(const std::vector<GamePlayerRecord>& players, bool sealedDeck, int currentTurn,
    const std::vector<int>& publishers, int minTeams)
{
    GameContext& context = game();
    context.sealedDeck = sealedDeck;
    for (const GamePlayerRecord& player : players)
        PlayerNames::instance()->setName(static_cast<uint32_t>(player.playerId), player.name, player.rank);
    GameUi3* ui = rootScreen();
    if (ui) {
        if (context.currentState)
            ui->loadPlayersWindow(context.currentState->playerIds(false));
        ui->updatePlayerInfo();
        ui->notifyTree();
    }
    context.publishers = publishers;
    if (!replayMode)
        return;

    std::vector<int32_t> ids;
    for (const GamePlayerRecord& player : players)
        ids.push_back(player.playerId);
    uint32_t& viewed = session().viewedPlayerId;
    if (std::find(ids.begin(), ids.end(), static_cast<int32_t>(viewed)) == ids.end())
        viewed = 0;
    try {
        if (ui) {
            ui->replayMode = true;
            if (ui->replayGame) {
                ui->replayGame->turnCount = currentTurn;
                ui->replayGame->setPublishers(ids, viewed, minTeams);
            }
        }
    } catch (const VxError& error) {
        // Left first: the box speaks to the page the player lands on, not to the replay.
        leaveGame();
        showMessageDialog(messagekind::ok, error.what(), true, WindowScope::session());
        return;
    }
    send(std::make_shared<DebugPlayerGameStateRpc>(receiver(), static_cast<int>(viewed), context.gameId,
        context.turnNumber));
}

void GameApp::onGetGameDetailsError(int /*faultCode*/, const std::string& /*faultString*/)
{
    Trace::print("failed getting game details");
    if (replayMode)
        leaveGame();
}

void GameApp::onLoginError(int /*faultCode*/, const std::string& /*faultString*/)
{
    GameLogger::instance()->log("login failed");
}

void GameApp::onGetPlayerGameState(int turn, const std::string& previousState, const std::string& playback,
    const std::string& gameState, int endOfTurnTime, bool overclock, const std::map<int, PlayerOverclock>& overclocks)
{
    loadPlayerGameState(turn, previousState, playback, gameState, endOfTurnTime, overclock, overclocks);
}

void GameApp::onDebugPlayerGameState(int /*playerId*/, int turn, const std::string& previousState,
    const std::string& playback, const std::string& gameState, int /*secondsRemaining*/)
{
    loadPlayerGameState(turn, previousState, playback, gameState, 0, false, {});
}

void GameApp::loadPlayerGameState(int turn, const std::string& previousState, const std::string& playback,
    const std::string& gameState, int endOfTurnTime, bool overclock, const std::map<int, PlayerOverclock>& overclocks)
{
    GameContext& context = game();
    const uint32_t viewed = session().viewedPlayerId;
    Trace::printChannels(TraceChannel::GameFlow, "player game state received for turn %d", turn);
    if (stateLoaded && turn == context.turnNumber && loadedViewPlayer == viewed) {
        Trace::printChannels(TraceChannel::GameFlow,
            "incoming player game state matches state already loaded for game %d, turn %d, ignoring "
            "onGetPlayerGameState call",
            context.gameId, turn);
        // A lost connection closed the turn's windows with the game's; the deck page is where
        // the first turn is edited, so the same turn coming back opens it again.
        if (clientState() == ClientState::EditDeck)
            openDeckPage();
        return;
    }
    context.turnNumber = turn;
    inOverclock = overclock;
    if (overclock)
        overclockStart = localSeconds();

    GameUi3* ui = rootScreen();
    if (turn == 0) {
        // The game has not started: the waiting panel only, no state and no server time.
        if (ui) {
            ui->closePlayersWindow();
            ui->setMode(GameUiMode::AwaitingStart);
            if (ui->info) {
                ui->info->turn = 0;
                ui->info->turnLimit = 0;
                ui->info->updateTexts();
            }
            if (ui->replayGame)
                ui->replayGame->setStep(0);
        }
        // A scheduled start comes as the state's end time: without it the waiting panel could
        // never count down to the start.
        if (endOfTurnTime != 0) {
            turnClock.serverEndOfTurn = endOfTurnTime;
            send(std::make_shared<GetSystemTimeRpc>(receiver()));
        }
        return;
    }
    if (loadingScreenPending && ui) {
        ui->showLoadingScreen();
        loadingScreenPending = false;
    }

    if (!loadGameState(playback, turn, gameState, previousState)) {
        // Not marked as loaded: the same turn may come again (after a reconnection) and load then.
        GameLogger::instance()->log("error loading turn");
        Trace::print("error loading turn");
        tellGameNotLoaded();
    } else {
        // A turn that came whole after all takes back the word that it could not be loaded.
        if (const std::shared_ptr<Window> box = notLoadedDialog.lock())
            box->close();
        notLoadedDialog.reset();
        stateLoaded = true;
        loadedViewPlayer = viewed;
        if (turn == 1)
            openTurnOneDialog();
        else
            enterTurnMode();
    }

    for (const auto& [playerId, entry] : overclocks) {
        const std::string name = PlayerNames::instance()->getName(static_cast<uint32_t>(playerId));
        PlayersControl* players = ui ? ui->players.get() : nullptr;
        if (entry.submitted) {
            if (players)
                players->stopPlayerClock(name, true, entry.overclock);
        } else if (players) {
            players->startPlayerClock(name, entry.overclock);
        } else {
            Trace::print("ignore setPlayerOverclock - window not created");
        }
    }
    turnClock.serverEndOfTurn = endOfTurnTime;
    Trace::print("mServerEndOfTurn: %d", endOfTurnTime);
    send(std::make_shared<GetSystemTimeRpc>(receiver()));
}

void GameApp::openTurnOneDialog()
{
    // The map names its title dialog itself, so a map fetched by id (which has no file name)
    // shows it too; a name that could leave the dialog folder opens nothing.
    const std::shared_ptr<HexMap> map = currentMap();
    const std::string name = map ? map->titleDialog : std::string();
    std::shared_ptr<InGameDlg> dialog;
    if (!name.empty() && name.find('/') == std::string::npos && ResourceName::isValidName(name)) {
        dialog = std::dynamic_pointer_cast<InGameDlg>(InGameDialogs::instance()->open("ui/missiondialogs/" + name));
    }
    if (!dialog) {
        enterTurnMode();
        return;
    }
    dialog->closed.connect(this, &GameApp::enterTurnMode);
    if (GameUi3* ui = rootScreen())
        ui->setMissionDialog(dialog);
    setClientState(ClientState::MissionDialogOpen);
}

void GameApp::onGetPlayerGameStateError(int faultCode, const std::string& faultString)
{
    Trace::print("error getting game state[%d]: %s", faultCode, faultString.c_str());
    if (faultCode == LocalFault::unreadableReply) {
        GameLogger::instance()->log("error loading turn");
        tellGameNotLoaded();
        return;
    }
    if (faultCode != gameNotStartedFault)
        return;
    if (GameUi3* ui = rootScreen())
        ui->setMode(GameUiMode::AwaitingStart);
    send(std::make_shared<GetSystemTimeRpc>(receiver()));
}

void GameApp::onDebugPlayerGameStateError(int faultCode, const std::string& faultString)
{
    Trace::print("debugplayergamestate failed: %s", faultString.c_str());
    leaveGame();
    // The replay is left either way; one that cannot be read is said.
    if (faultCode == LocalFault::unreadableReply)
        showMessageDialog(messagekind::ok, gameNotLoadedText, true, WindowScope::session());
}

void GameApp::tellGameNotLoaded()
{
    if (const std::shared_ptr<Window> shown = notLoadedDialog.lock(); shown && shown->isShownInTree())
        return;
    const std::shared_ptr<MessageDialog> dialog =
        showMessageDialog(messagekind::ok, gameNotLoadedText, true, WindowScope::game());
    if (!dialog) {
        leaveUnloadedGame();
        return;
    }
    notLoadedDialog = dialog;
    dialog->okSignal.connect(this, &GameApp::leaveUnloadedGame);
}

void GameApp::leaveUnloadedGame()
{
    notLoadedDialog.reset();
    if (clientState() != ClientState::Menu)
        exitGame();
}

void GameApp::reenableSubmit()
{
    GameUi3* ui = rootScreen();
    if (!ui || !ui->orderMenu)
        return;
    ui->orderMenu->setSubmitted(false);
}

void GameApp::onSubmitOrders()
{
    const ClientState state = clientState();
    // An answer that comes after its game was left (or ended) belongs to no game on screen: it
    // must not take the player back into turn editing.
    const bool inTheGame = state != ClientState::Menu && state != ClientState::Start &&
        state != ClientState::Loading && state != ClientState::GameOver;
    if (inTheGame && state != ClientState::EditTurn && state != ClientState::EditDeck)
        setClientState(ClientState::EditTurn);
    reenableSubmit();
}

void GameApp::onSubmitOrdersError(int /*faultCode*/, const std::string& faultString)
{
    GameLogger::instance()->log("** your orders were not accepted!");
    GameLogger::instance()->log(faultString);
    play("error", SoundCategory::Unscaled, false);
    reenableSubmit();
}

void GameApp::onSubscribeToGame(int chatRoomId)
{
    GameContext& context = game();
    Trace::printChannels(
        TraceChannel::GameFlow, "subscribed to game - requesting player game state for game %d", context.gameId);
    send(std::make_shared<GetGameDetailsRpc>(receiver(), context.gameId));
    send(std::make_shared<GetPlayerGameStateRpc>(receiver(), context.gameId));
    context.chatRoomId = chatRoomId;
    if (GameUi3* ui = rootScreen()) {
        ui->chatRoomId = chatRoomId;
        if (const std::shared_ptr<ChatClient> view = ui->logChatView())
            view->setRoomId(chatRoomId);
    }
}

void GameApp::onSubscribeToGameError(int faultCode, const std::string& faultString)
{
    Trace::print("unable to subscribe to game [%d]: %s", faultCode, faultString.c_str());
    // Left already (the session ended meanwhile): nothing to leave.
    if (game().gameId == 0)
        return;
    // A join that never left because the connection is being renewed stays where the player is:
    // the renewed login joins the open game again.
    if (faultCode == LocalFault::unableToConnect && connectionManager && connectionManager->renewing()) {
        Trace::print("game %d stays open: it is joined again after the renewed login", game().gameId);
        return;
    }
    leaveGame();
}

void GameApp::onUnsubscribeFromGame()
{
    // The game was forgotten when it was left; the game open now may be another one already.
    Trace::print("unsubscribed from game");
}

void GameApp::onUnsubscribeFromGameError(int faultCode, const std::string& faultString)
{
    Trace::print("unable to unsubscribe from game [%d]: %s", faultCode, faultString.c_str());
}

void GameApp::onSendChatError(int faultCode, const std::string& faultString)
{
    Trace::print("error sending chat [%d]: %s", faultCode, faultString.c_str());
}

void GameApp::onGetSystemTime(int64_t serverTime)
{
    serverTimeOffset = static_cast<int32_t>(localSeconds() - serverTime);
    Trace::print("server time offset %d", serverTimeOffset);
}

void GameApp::onGetSystemTimeError(int /*faultCode*/, const std::string& /*faultString*/)
{
    Trace::print("error getting system time");
}

// ---------------------------------------------------------------- pushes

bool GameApp::isOpenGame(int gameId) const
{
    return gameId == game().gameId;
}

void GameApp::onTurnProcessingStarted(int gameId)
{
    const ClientState state = clientState();
    if (state == ClientState::Menu)
        return;
    // A game left without unsubscribing (another was joined) still pushes its turns.
    if (!isOpenGame(gameId)) {
        Trace::print("proc started for game %d ignored: game %d is open", gameId, game().gameId);
        return;
    }
    turnProcessingStarted();
    Trace::print("proc started for game %d", gameId);
    GameUi3* ui = rootScreen();
    if (ui)
        ui->setMode(GameUiMode::Processing);
    if (game().turnNumber != 0) {
        if (ui)
            ui->showGameEvent("Processing Turn");
    } else {
        if (ui)
            ui->showGameEvent("Creating Game");
        loadingScreenPending = false;
    }
    InputHandlerStack::instance()->popToLabel("base");
    if (state != ClientState::Loading && state != ClientState::Playback && state != ClientState::EditTurn &&
        state != ClientState::EditDeck)
        Trace::print("bad state for proc started");
    setClientState(ClientState::Processing);
    stopTenSecondsClock();
}

void GameApp::onTurnProcessingCompleted(int gameId, bool error)
{
    if (!isOpenGame(gameId)) {
        Trace::print("proc completed for game %d ignored: game %d is open", gameId, game().gameId);
        return;
    }
    if (error) {
        Trace::print("server error processing turn");
        GameLogger::instance()->logEvent(serverErrorEventKind, "server error processing turn -- game has been suspended");
        // The whole game goes first, its last event line and input handlers with it, not only
        // the subscription: the box then stands over the page the player came from.
        exitGame();
        showMessageDialog(messagekind::ok, "Error creating game", true, WindowScope::session());
        return;
    }
    Trace::printChannels(TraceChannel::GameFlow, "turn processing completed - requesting player game state");
    send(std::make_shared<GetPlayerGameStateRpc>(receiver(), game().gameId));
}

void GameApp::onOrdersSubmitted(int playerId, int /*turn*/, bool overclockStopped, int overclockRemaining)
{
    GameUi3* ui = rootScreen();
    if (ui && ui->players) {
        const std::string name = PlayerNames::instance()->getName(static_cast<uint32_t>(playerId));
        ui->players->markSubmitted(name);
        ui->players->stopPlayerClock(name, overclockStopped, overclockRemaining);
    }
    play("ordersSubmitted", SoundCategory::Unscaled, false);
    if (static_cast<uint32_t>(playerId) != session().viewedPlayerId)
        return;
    if (!ordersSubmitted) {
        ordersSubmitted = true;
        if (ui)
            ui->pushPrompt(ordersPrompt);
    }
    if (ui)
        ui->showGameEvent("Orders Accepted");
}

void GameApp::onServerMessage(int /*type*/, const std::string& message)
{
    // The type is not used: every pushed text is shown the same way.
    ServerMessage::open(message);
}

void GameApp::onOverclockStarted(int /*gameId*/)
{
    inOverclock = true;
    overclockStart = localSeconds();
}

void GameApp::onAddedToChat(int roomId)
{
    const std::shared_ptr<ImChatControl> window = openImChatWindow(ImChatControl::definitionName);
    if (!window)
        return;
    if (ChatClient* view = window->chatView())
        view->setRoomId(roomId);
    window->joined = true;
    send(std::make_shared<JoinChatRpc>(receiver(), roomId));
    if (const std::shared_ptr<TaskBar>& bar = TaskBar::current())
        bar->addTask(TaskBar::chatTitle, false, false, window);
}

} // namespace vx
