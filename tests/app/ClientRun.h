#pragma once

// The client program started as main starts it, in a temporary working folder with the packed
// archive, on whichever backend the test selected; everything it set up is put back by end().
//
//   ClientRun run;
//   run.begin();
//   ASSERT_TRUE(run.start({"--map", "outpost"}));
//   run.client->showWindow();
//   run.passUntil(clock, [&] { return ...; });
//   ASSERT_TRUE(run.playFirstTurn(clock)); // "--map outpost": turn 2 is being edited
//   run.end();

#include "support/PackedArchive.h"
#include "support/ClientServicesReset.h"
#include "app/ClientStartUp.h"
#include "app/ConnectionManager.h"
#include "app/DisplaySettings.h"
#include "app/GameApp.h"
#include "app/LaunchState.h"
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "app/game/MapLoader.h"
#include "app/screens/CurrentDeckDlg.h"
#include "brask/Camera.h"
#include "brask/InputHandlerStack.h"
#include "game/World.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "graphics/TextureLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/VirtualDevice.h"
#include "ui/FontManager.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessInputSystem.h"
#include "platform/headless/HeadlessSecretStore.h"
#include "platform/headless/HeadlessSettingsStore.h"
#include "support/ShownMissionDialogs.h"
#include "support/TempDir.h"
#include "tessera/SocketConductor.h"
#include "world/HexMap.h"
#include "world/HexTransform.h"
#include "world/services/GameContext.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

class ClientRun {
public:
    // The working folder, recorded settings and input, and a fresh device.
    void begin()
    {
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        auto& p = platform::Platform::instance();
        p.setSettingsStore(std::make_unique<platform::HeadlessSettingsStore>());
        p.setSecretStore(std::make_unique<platform::HeadlessSecretStore>());
        p.setInputSystem(std::make_unique<platform::HeadlessInputSystem>());
        p.setCursor(std::make_unique<platform::HeadlessCursor>());
        p.setAudio(std::make_unique<platform::HeadlessAudioDevice>());
        Device::instance()->release();
        // Handlers the client pushes go above this label and are taken off again at the end.
        InputHandlerStack::instance()->setLabel("clientRun");
        InputHandlerStack::instance()->processPending();
    }
    void end()
    {
        stop();
        std::filesystem::current_path(previousFolder_);
    }

    // The program's arguments after its name; the packed archive is added.
    ClientStartUp& make(std::vector<std::string> arguments, const std::string& input = "")
    {
        stop();
        arguments.insert(arguments.begin(), (folder.path() / "app" / "Vantorix").string());
        arguments.push_back("--bar");
        arguments.push_back(vx::test::packedArchive());
        input_.clear();
        input_.str(input);
        client = std::make_unique<ClientStartUp>(std::move(arguments), input_);
        return *client;
    }
    bool start(std::vector<std::string> arguments)
    {
        ClientStartUp& c = make(std::move(arguments));
        return c.openWindow() && c.initializeClient();
    }

    // Passes of the main loop, 0.1 s apart on the manual clock, until the condition holds;
    // bounded in count, and in real time far above what the passes take under a sanitizer on a
    // loaded machine.
    template <class Condition>
    bool passUntil(platform::ManualClock& clock, Condition condition, int maxPasses = 600)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        for (int i = 0; i < maxPasses && std::chrono::steady_clock::now() < deadline; ++i) {
            if (condition())
                return true;
            clock.advanceUs(100000);
            if (!client->runPass())
                return false;
            InputHandlerStack::instance()->processPending();
        }
        return condition();
    }

    // Turn 1 of a map as a newcomer plays it: the map's title dialog closed, the deck page's
    // submit (an empty deck confirmed), then the turn's playback, its dialogs closed as they
    // come, until turn 2 is edited. False when a step does not come.
    bool playFirstTurn(platform::ManualClock& clock)
    {
        const auto state = [this] { return client->app->clientState(); };
        if (!passUntil(clock, [&] {
                closeShownMissionDialogs();
                return state() == ClientState::EditDeck;
            }))
            return false;
        std::shared_ptr<CurrentDeckDlg> deck;
        if (!passUntil(clock, [&] { return (deck = shown<CurrentDeckDlg>()) != nullptr; }))
            return false;
        deck->onCommand(WindowCommandType::click, "submit");
        // An empty deck makes the page ask whether it is meant; the bundled deck goes at once.
        return passUntil(
            clock,
            [&] {
                closeShownMissionDialogs();
                if (const auto question = shown<MessageDialog>())
                    question->onCommand(WindowCommandType::click, "ok");
                return GameContext::instance()->turnNumber == 2 && state() == ClientState::EditTurn;
            },
            3000);
    }
    // The first top-level window of the class that is shown and not closing.
    template <class T>
    static std::shared_ptr<T> shown()
    {
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(window); typed && window->show && !window->removeOnClose)
                return typed;
        return nullptr;
    }

    void stop()
    {
        if (!client)
            return;
        stopClient(client->app, client->conductor, client->connection, "clientRun");
        client.reset();
        LocalServer& local = *LocalServer::instance();
        local.attach(nullptr);
        local.turns.clear();
        local.turnCount = 0;
        local.pushState = 0;
        if (local.offlinePlayer)
            SessionRecords::instance()->inventory = {};
        local.offlinePlayer = false;
        setCurrentMap(nullptr);
        DisplaySettings& display = *DisplaySettings::instance();
        display.fullScreen = true;
        display.fullScreenRect = {0, 0, 1024, 768};
        display.windowedRect = {40, 40, 1024, 768};
        LaunchState::instance()->pendingAction.reset();
        LaunchState::instance()->campaignEnabled = false;
        Device::instance()->release();
    }

    TempDir folder;
    std::unique_ptr<ClientStartUp> client;

private:
    std::filesystem::path previousFolder_;
    std::istringstream input_;
};

} // namespace vx::test
