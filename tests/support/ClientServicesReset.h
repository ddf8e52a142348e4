#pragma once

// Puts the client's process-wide services back as a fresh process has them, after a test that
// ran the client: the game flow, undo stack, open game, task bar, chat, names, session,
// achievements, defined factories, looping sounds and the game log's sink.

#include "app/Application.h"
#include "app/ConnectionManager.h"
#include "app/DisplaySettings.h"
#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/MapLoader.h"
#include "app/game/UndoStack.h"
#include "app/screens/TaskBar.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "game/World.h"
#include "audio/SoundManager.h"
#include "graphics/Renderer.h"
#include "graphics/TextureLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/VirtualDevice.h"
#include "brask/io/PersistableFactory.h"
#include "ui/ChatDispatcher.h"
#include "ui/FontManager.h"
#include "ui/MenuStack.h"
#include "ui/WindowManager.h"
#include "tessera/SocketConductor.h"
#include "world/AchievementList.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <memory>
#include <string>

namespace vx::test {

inline void resetClientServices()
{
    InGameDialogs::instance()->setOpener(nullptr);
    GameFlowState& flow = *GameFlowState::instance();
    flow.rootScreen.reset();
    flow.clientState = ClientState::Start;
    flow.pendingOrders.clear();
    flow.currentPlayback.reset();
    flow.gameStateText.clear();
    flow.playbackText.clear();
    flow.previousStateText.clear();
    flow.mapLoader.reset();
    flow.lastChatChannel.clear();
    UndoStack::instance()->clear();
    GameContext::instance()->reset();
    TaskBar::current().reset();
    ChatDispatcher::setInstance(nullptr);
    PlayerNames::instance()->clear();
    *ClientSession::instance() = ClientSession();
    AchievementList::installCatalogue(nullptr);
    PersistableFactory::instance()->clearDefinedFactories();
    SoundManager::instance()->stopLoopingSounds();
    GameLogger::instance()->setSink(nullptr);
}

// After the client is gone: its windows closed and dropped, the menus, the services above, the
// input handlers above the test's label, the world, the camera and the device's view of the map.
inline void resetClientScene(const std::string& handlerLabel)
{
    const auto open = WindowManager::instance()->root()->getChildren();
    for (const auto& window : open)
        window->markRemoved();
    WindowManager::instance()->update(0.0f);
    WindowManager::instance()->update(0.0f);
    MenuStack::instance()->clear();
    resetClientServices();
    auto& stack = *InputHandlerStack::instance();
    stack.popToLabel(handlerLabel);
    stack.processPending();
    stack.fixedHandlers.clear();
    stack.setActive(false);
    World::instance()->clear();
    World::instance()->lights.clear();
    currentCamera.reset();
    virtualDevice.reset();
    hexTransform.reset();
}

// A client's application, conductor and connection manager (any of them may be empty) let go
// of one another and dropped.
inline void releaseClient(std::shared_ptr<GameApp>& app, std::shared_ptr<SocketConductor>& conductor,
    std::shared_ptr<ConnectionManager>& connection)
{
    if (app)
        app->releaseConductor();
    if (conductor)
        conductor->close();
    // Calls still queued hold the application as their receiver, and it holds the conductor.
    if (app) {
        app->conductor.reset();
        app->connectionManager.reset();
    }
    if (connection) {
        connection->disconnectAll();
        // Calls still queued may hold the manager: its dialog must not outlive the device.
        connection->reconnectDialog.reset();
    }
    connection.reset();
    conductor.reset();
    app.reset();
}

// releaseClient, then the client's scene put back (resetClientScene) and the archive, fonts and
// textures it opened let go, the renderer and the display settings as a fresh process has them.
inline void stopClient(std::shared_ptr<GameApp>& app, std::shared_ptr<SocketConductor>& conductor,
    std::shared_ptr<ConnectionManager>& connection, const std::string& handlerLabel)
{
    releaseClient(app, conductor, connection);
    resetClientScene(handlerLabel);
    DisplaySettings::instance()->windowHandle = nullptr;
    Renderer::instance()->postProcessing = true;
    ArchiveManager::instance()->archive().open("");
    FontManager::instance()->releaseAll();
    TextureLibrary::instance()->releaseAll();
}

} // namespace vx::test
