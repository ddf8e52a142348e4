#pragma once

#include "support/ClientServicesReset.h"
#include "AppWindowsTest.h"
#include "SoundFiles.h"
#include "TestApplication.h"

#include "app/DisplaySettings.h"
#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/MapLoader.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameUi3.h"
#include "app/screens/TaskBar.h"
#include "audio/SoundManager.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/PersistableFactory.h"
#include "graphics/Renderer.h"
#include "support/ReplyDocuments.h"
#include "tessera/ConductorTesting.h"
#include "tessera/PushDropSink.h"
#include "ui/ChatDispatcher.h"
#include "ui/ChatLogSink.h"
#include "ui/LogControl.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/WindowManager.h"
#include "world/AchievementList.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx::test {

// The client's application on the headless device with the bundled definitions, unit table and
// window visuals, connected to the loopback test game server. The server answers each method as
// the test scripted it (a reply value, a fault, or a function), and anything else with the int 0.
// Time passes only through the frames the test runs and the manual clock.
class GameAppTest : public ::testing::Test {
protected:
    using Answer = std::function<void(GameSession&, const GameRequest&)>;

    static constexpr uint32_t me = 5;
    static constexpr uint32_t rival = 6;

    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        for (const char* part : {"config", "units.txt"})
            windows.data.copyBundled(part);
        installSounds(windows.data.path(), {"menuLoop", "editModeLoop", "gameLocked", "ordersSubmitted", "error",
                                               "thirtySecondsDialog", "tenSecondsDialog", "tenSecondsClock",
                                               "achievement", "background"});
        windows.graphics.window.setScreenRect({0, 0, 1024, 768});
        Renderer::instance()->postProcessing = false;
        Renderer::instance()->init(windows.graphics.window, WindowManager::instance());
        DisplaySettings::instance()->fullScreen = false;
        DisplaySettings::instance()->windowHandle = &windows.graphics.window;
        ClientSession::instance()->playerId = me;
        ClientSession::instance()->viewedPlayerId = me;
        PlayerNames::instance()->setName(me, "Ann", 3);
        PlayerNames::instance()->setName(rival, "Bob", 2);
        ASSERT_TRUE(SoundManager::instance()->initDevice());
        GameLogger::instance()->setSink(std::make_shared<ChatLogSink>());
        // The handlers the test pushes go above this label, and are taken off again afterwards.
        InputHandlerStack::instance()->setLabel("gameAppTest");
        InputHandlerStack::instance()->processPending();
        handlersBefore = InputHandlerStack::instance()->handlers().size();
        startServer();
    }
    void TearDown() override
    {
        std::shared_ptr<ConnectionManager> noConnection;
        releaseClient(app, conductor, noConnection);
        server.reset();
        resetClientServices();
        InputHandlerStack::instance()->popToLabel("gameAppTest");
        InputHandlerStack::instance()->processPending();
        resetApplicationState();
        Renderer::instance()->postProcessing = true;
    }

    void startServer()
    {
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            Answer answer;
            {
                std::lock_guard<std::mutex> lock(scriptMutex);
                const auto found = script.find(request.method);
                if (found != script.end())
                    answer = found->second;
            }
            if (answer)
                answer(session, request);
            else
                session.respondWith(request.reqid, wire::i(0));
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>(
            "localhost", server->port(), TlsSettings{ServerCertificates::shared().caFile});
        PushDropSink::install(conductor);
    }

    // The server's answer to a method from now on.
    void answer(const std::string& method, Answer reply)
    {
        std::lock_guard<std::mutex> lock(scriptMutex);
        script[method] = std::move(reply);
    }
    void reply(const std::string& method, const std::string& value)
    {
        answer(method, [value](GameSession& s, const GameRequest& r) { s.respondWith(r.reqid, value); });
    }
    void fault(const std::string& method, int code, const std::string& text)
    {
        answer(method, [code, text](GameSession& s, const GameRequest& r) { s.fault(r.reqid, code, text); });
    }

    // The application started and connected, its handlers and pushes in place.
    void startApp()
    {
        app = std::make_shared<GameApp>(conductor);
        // The engine's start-up puts the handlers in place.
        ASSERT_TRUE(app->initialize()) << trace();
        InputHandlerStack::instance()->processPending();
        app->registerPushes();
        ASSERT_TRUE(connectByUpdates(*conductor)) << trace();
        app->setClientState(ClientState::Menu);
    }

    GameUi3& root() { return *GameFlowState::instance()->rootScreen; }
    ClientState state() const { return app->clientState(); }

    // Frames until the condition holds; bounded in count and real time.
    template <class Condition>
    bool frames(Condition condition, float dt = 0.0f)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int step = 0; step < 20000 && std::chrono::steady_clock::now() < deadline; ++step) {
            if (condition())
                return true;
            frame(dt);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }
    // One pass of the main loop, dt seconds after the last on the manual clock.
    void frame(float dt = 0.0f)
    {
        clock().advanceUs(static_cast<uint64_t>(dt * 1e6f));
        EXPECT_TRUE(app->runFrame() || app->quitRequested);
        InputHandlerStack::instance()->processPending();
    }
    // Every request of the method the server has had so far.
    size_t requestsOf(const std::string& method) const { return server->requestsOf(method).size(); }
    // Frames until the server has had that many requests of the method and the client has its
    // answers.
    bool served(const std::string& method, size_t count)
    {
        return frames([&] { return requestsOf(method) >= count && conductor->pending.empty(); });
    }

    std::string trace() { return windows.trace(); }
    bool traced(const std::string& line) { return trace().find(line + "\n") != std::string::npos; }
    size_t tracedCount(const std::string& line)
    {
        const std::string text = trace();
        size_t count = 0;
        for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
            ++count;
        return count;
    }
    platform::ManualClock& clock() { return windows.graphics.guard.clock(); }
    // The lines of the game log on the root screen, oldest first.
    std::vector<std::string> logLines()
    {
        std::vector<std::string> lines;
        if (const auto& log = root().log) {
            for (const auto& line : log->lines)
                lines.insert(lines.begin(), line.text);
        }
        return lines;
    }
    // The message dialogs on screen, by their text.
    std::vector<std::shared_ptr<MessageDialog>> dialogs() { return windows.shown<MessageDialog>(); }

    AppWindows windows;
    size_t handlersBefore = 0;
    std::mutex scriptMutex;
    std::map<std::string, Answer> script;
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<GameApp> app;
};

} // namespace vx::test
