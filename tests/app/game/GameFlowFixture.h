#pragma once

// The game-state flow on the headless backend: the shipped root screen, the bundled data (the
// "duel" map, the unit table, the tile set), the application connected to the test game server
// (which answers every call, and refuses every map asked for by id), the server error reports on
// that connection, the two game states of a joined game, and a turn of that map recorded by the
// local game runner: a light tank of player 1 driving toward one of player 2, both firing. The
// local player is 1.

#include "../AppWindowsTest.h"
#include "TurnEditFixture.h"
#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "app/game/ServerErrorReporter.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameUi3.h"
#include "audio/SoundManager.h"
#include "brask/InputHandlerStack.h"
#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "game/ClientPlayback.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Mesh.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "support/BaseInputLabel.h"
#include "support/Persistence.h"
#include "support/SharedClock.h"
#include "support/TestCertificates.h"
#include "support/TestGameServer.h"
#include "tessera/ConductorTesting.h"
#include "tessera/SocketConductor.h"
#include "tessera/XmlNode.h"
#include "tessera/XmlRpcParser.h"
#include "ui/Control.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/MenuStack.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/MapCache.h"
#include "world/NullDisplayFactory.h"
#include "world/Orders.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class GameFlowFixture : public ::testing::Test {
protected:
    static constexpr uint32_t me = 1;
    static constexpr int32_t openGameId = 31;

    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        windows.data.copyBundled("cursors");
        ASSERT_TRUE(ClientPlayback::loadData(windows.data));
        // The playback's music and the notice of turn editing, played by name.
        const char* source = std::getenv("VX_SOURCE_DIR");
        const auto sound = std::filesystem::path(source ? source : ".") / "data" / "sounds" / "ui" / "chat.ogg";
        std::filesystem::create_directories(windows.data.path() / "sounds");
        for (const char* name : {"background.ogg", "acceptingOrders.ogg"})
            std::filesystem::copy_file(sound, windows.data.path() / "sounds" / name);
        auto visuals = std::make_shared<DefinedWindowVisualFactory>();
        ASSERT_TRUE(loadWindowVisuals(*visuals, "cards.txt")) << windows.trace();
        PersistableFactory::instance()->addDefinedFactory(visuals);
        resetShared();

        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.onRequest = [](GameSession& session, const GameRequest& request) {
            if (request.method == "GetMap")
                session.fault(request.reqid, 44, "no such map");
            else
                session.respondValue(request.reqid, request.value);
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        conductor = std::make_shared<SocketConductor>("localhost", server->port(),
                                                      TlsSettings{ServerCertificates::shared().caFile});
        ASSERT_TRUE(connectByUpdates(*conductor));
        app = std::make_shared<GameApp>(conductor);
        ServerErrorReporter::install(conductor);

        ClientSession::instance()->playerId = me;
        ClientSession::instance()->viewedPlayerId = me;
        GameContext::instance()->gameId = openGameId;
        createGameStates(std::make_shared<NullDisplayFactory>());
        GameFlowState& flow = *GameFlowState::instance();
        flow.mapLoader = std::make_unique<MapLoader>(conductor);

        ASSERT_TRUE(GameUi3::load(screen)) << windows.trace();
        WindowManager::instance()->addWindow(false, screen, WindowScope::session());
        windows.settle();
        flow.rootScreen = screen;
        GameLogger::instance()->setSink(log);

        ASSERT_TRUE(SoundManager::instance()->initDevice());

        startInputAtBase();
        baseDepth = InputHandlerStack::instance()->handlers().size();

        ASSERT_TRUE(turn.recordTurn()) << turn.error << windows.trace();
    }

    void TearDown() override
    {
        stopInputAtBase();
        SoundManager::instance()->stopLoopingSounds();
        resetShared();
        World::instance()->clear();
        VisualLibrary::instance()->clear();
        setCurrentMap(nullptr);
        PersistableFactory::instance()->clearDefinedFactories();
        GameLogger::instance()->setSink(nullptr);
        ServerErrorReporter::uninstall();
        // The calls still queued hold the application, which holds the connection.
        if (app)
            app->conductor.reset();
        app.reset();
        if (conductor)
            conductor->close();
        if (server)
            server->stop();
    }

    static void resetShared()
    {
        GameFlowState& flow = *GameFlowState::instance();
        flow.pendingOrders.clear();
        flow.rootScreen.reset();
        flow.currentPlayback.reset();
        flow.mapLoader.reset();
        flow.surrenderPending = false;
        flow.clientState = ClientState::Start;
        flow.gameStateText.clear();
        flow.playbackText.clear();
        flow.previousStateText.clear();
        UndoStack::instance()->clear();
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        ClientSession::instance()->viewedPlayerId = 0;
        InGameDialogs::instance()->setOpener(nullptr);
        PlayerNames::instance()->clear();
        for (int i = 0; i < 8 && !MenuStack::instance()->pages().empty(); ++i) {
            MenuStack::instance()->requestPop();
            MenuStack::instance()->update();
        }
    }

    // The recorded turn loaded as the client gets it for turn 2: the playback of turn 1 on the
    // state before it, and the state after it to edit.
    bool loadRecordedTurn() { return loadGameState(turn.playbackText, 2, turn.nextStateText, turn.previousStateText); }

    static GameContext& context() { return *GameContext::instance(); }
    static GameFlowState& flow() { return *GameFlowState::instance(); }
    static HexState& edit() { return *GameContext::instance()->editState; }
    static HexState& playbackState() { return *GameContext::instance()->playbackState; }

    static std::shared_ptr<Unit> unitOf(HexState& state, uint32_t owner, const std::string& kind)
    {
        for (const auto& unit : state.units)
            if (unit->playerId == owner && unit->getDefinedName() == "units/" + kind)
                return unit;
        return nullptr;
    }

    std::vector<std::string> traced(const std::vector<std::string>& prefixes)
    {
        return linesStartingWith(windows.trace(), prefixes);
    }
    bool tracedLine(const std::string& line) { return !traced({line}).empty(); }
    void clearTrace() { windows.graphics.guard.debugOutput().clear(); }

    // The requests of the method the server has read so far, after waiting (bounded) for `count`.
    std::vector<GameRequest> requestsOf(const std::string& method, size_t count = 1)
    {
        std::vector<GameRequest> found;
        const auto collect = [&] {
            found.clear();
            for (const GameRequest& request : server->requests())
                if (request.method == method)
                    found.push_back(request);
            return found.size() >= count;
        };
        pumpUntil(*conductor, collect);
        collect();
        return found;
    }

    // The orders of each SubmitOrders the server read, as class names in order; once the client
    // has the last one's reply, as a player submits again only once Submit has come back (a
    // submission goes once until its reply).
    std::vector<std::vector<std::string>> submittedOrders(size_t count = 1)
    {
        std::vector<std::vector<std::string>> all;
        const std::vector<GameRequest> requests = requestsOf("SubmitOrders", count);
        EXPECT_TRUE(pumpUntil(*conductor, [&] { return !app->submitInFlight(); })) << "no reply to the submission";
        for (const GameRequest& request : requests) {
            const auto root = parseXmlRpc(request.body);
            std::string text;
            int32_t game = 0;
            int32_t turnNumber = 0;
            const XmlNode* value = root ? root->find("params.param.value") : nullptr;
            if (!value || !value->find("orders") || !value->find("orders")->getString(text) ||
                !value->find("gameId")->getInt(game) || !value->find("turnNumber")->getInt(turnNumber)) {
                ADD_FAILURE() << "unreadable SubmitOrders " << request.body;
                continue;
            }
            EXPECT_EQ(game, openGameId);
            EXPECT_EQ(turnNumber, context().turnNumber);
            Orders orders;
            EXPECT_TRUE(DocumentText::read(text, orders)) << text;
            std::vector<std::string> names;
            for (const auto& order : orders.orders)
                names.push_back(order->getClassName());
            all.push_back(names);
            lastOrders.push_back(std::move(orders));
        }
        return all;
    }

    // Whether the terrain piece of the hex shows dimmed: dimming a copy of its figure changes
    // nothing only when it is dimmed already.
    static bool pieceDimmed(const HexCoord& hex)
    {
        const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
        if (!terrain)
            return false;
        const auto found = terrain->pieces.find(hex);
        if (found == terrain->pieces.end())
            return false;
        const Visual& shown = *found->second->visual;
        Visual probe(shown);
        probe.setDimmed(true);
        return materialsOf(probe) == materialsOf(shown);
    }
    static std::vector<Effect*> materialsOf(const Visual& visual)
    {
        std::vector<Effect*> all;
        for (const auto& attached : visual.drawables())
            if (const auto* mesh = dynamic_cast<const Mesh*>(attached.drawable.get()))
                all.insert(all.end(), mesh->materials().begin(), mesh->materials().end());
        for (const auto& child : visual.children())
            for (Effect* effect : materialsOf(*child))
                all.push_back(effect);
        return all;
    }

    static bool controlEnabled(const std::shared_ptr<Window>& window)
    {
        const auto control = std::dynamic_pointer_cast<Control>(window);
        return control && control->enabled;
    }

    size_t stackDepth() const { return InputHandlerStack::instance()->handlers().size() - baseDepth; }
    std::shared_ptr<InputHandler> topHandler() const
    {
        const auto& handlers = InputHandlerStack::instance()->handlers();
        return handlers.empty() ? nullptr : handlers.back();
    }

    AppWindows windows;
    SharedClock& clock = SharedClock::install();
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<GameApp> app;
    std::shared_ptr<GameUi3> screen;
    std::shared_ptr<RecordingGameLog> log = std::make_shared<RecordingGameLog>();
    ClientPlayback turn;
    std::vector<Orders> lastOrders;
    size_t baseDepth = 0;
};

} // namespace vx::test
