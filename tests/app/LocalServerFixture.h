/*
 * Puts the offline game's local server between a real client connection and a scripted remote
 * server, so that a test can see which calls are answered locally and which travel. SetUp connects
 * a SocketConductor to a TestGameServer whose requests go to OfflineGameServer, then attaches that
 * conductor to the LocalServer singleton. Turn pushes end up as lines in the receiver's log, while
 * requests are kept by the server and read back through methodsReceived and resultsSent. Requests
 * and replies move when the conductor is updated, so a test pumps before it looks at them.
 * TearDown undoes the state left in the singletons, which outlive a test.
 */
#pragma once

#include "app/LocalServer.h"
#include "app/LocalServerReset.h"
#include "app/SessionRecords.h"
#include "app/game/GameFlowState.h"
#include "brask/Base64.h"
#include "brask/Camera.h"
#include "game/World.h"
#include "graphics/GraphicsTestDevice.h"
#include "brask/io/DocumentText.h"
#include "support/BundledData.h"
#include "support/SharedClock.h"
#include "support/TestGameServer.h"
#include "tessera/ConductorTesting.h"
#include "tessera/SocketConductor.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcParser.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "support/ReplyDocuments.h"
#include "tessera/rpcs/TurnProcessingCompletedPush.h"
#include "tessera/rpcs/TurnProcessingStartedPush.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/MapCache.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

// The game server an offline game still talks to: it hands out bundled maps by id (GetMap) and
// takes the results (SendLocalGame); anything else is refused.
class OfflineGameServer {
public:
    void setMap(int mapId, const std::string& text)
    {
        // The test body stores maps while the server's request handler looks them up, so both
        // methods hold the same mutex. A second call for an id replaces its text.
        std::lock_guard<std::mutex> lock(mutex_);
        maps_[mapId] = text;
    }
    void answer(GameSession& session, const GameRequest& request)
    {
        using namespace vx::test::wire;
        std::lock_guard<std::mutex> lock(mutex_);
        if (request.method == "SendLocalGame") {
            session.respondValue(request.reqid, 0);
            return;
        }
        // The request's value is taken as a map id before the method is known; for methods other
        // than GetMap the result of the lookup is not used. Tests match the text of the refusal,
        // e.g. a SubmitOrders with value 0 gives fault 44 with "no SubmitOrders 0".
        const auto found = maps_.find(request.value);
        if (request.method != "GetMap" || found == maps_.end()) {
            session.fault(request.reqid, 44, "no " + request.method + " " + std::to_string(request.value));
            return;
        }
        session.respondBody(request.reqid, response(st({{"data", bytes(base64Encode(found->second))}})));
    }

private:
    std::mutex mutex_;
    std::map<int, std::string> maps_;
};

// The members of a SendLocalGame request as the server read them.
struct LocalGameResult {
    // The defaults of -1 are values no test expects, so a member that was not read cannot pass for
    // a real zero.
    int mission = -1;
    bool isCampaign = false;
    int elapsed = -1;
    int turns = -1;
    bool won = false;
    int killed = -1;
    int lost = -1;
    int goldEarned = -1;

    static bool read(const std::string& body, LocalGameResult& out)
    {
        const std::unique_ptr<XmlNode> root = parseXmlRpc(body);
        const XmlNode* value = root ? root->find("params.param.value") : nullptr;
        // The chain stops at the first member that cannot be read: the ones after it keep their
        // defaults and the caller gets false.
        return memberInt(value, "mission", out.mission) && memberBool(value, "isCampaign", out.isCampaign) &&
            memberInt(value, "elapsed", out.elapsed) && memberInt(value, "turns", out.turns) &&
            memberBool(value, "won", out.won) && memberInt(value, "killed", out.killed) &&
            memberInt(value, "lost", out.lost) && memberInt(value, "goldEarned", out.goldEarned);
    }
};

// An offline game's surroundings without the client flow: the bundled data, a headless device and
// camera for the map's terrain, the local server on a conductor connected to the test game server,
// a logged-in player (Ann, id 5, rank 3, one deck) and receivers of the turn-processing pushes.
// Everything shared is put back afterwards.
class LocalServerFixture : public ::testing::Test {
protected:
    static constexpr uint32_t ann = 5;
    static constexpr int32_t annRank = 3;

    void SetUp() override
    {
        ASSERT_TRUE(data.ok());
        ASSERT_TRUE(graphics.start());
        World::instance()->clear();
        currentCamera = std::make_shared<Camera>();
        setCurrentMap(nullptr);
        GameLogger::instance()->setSink(nullptr);
        GameLogger::instance()->enabled = true;

        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        // The handler reaches gameServer through this. That member is declared before server, so
        // it is destroyed after it.
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            gameServer.answer(session, request);
        };
        server = std::make_unique<TestGameServer>(std::move(options));
        // The port is known once the server exists, hence the order. The CA file comes from the
        // same shared certificates as the server's credential, which lets the TLS handshake
        // succeed.
        conductor = std::make_shared<SocketConductor>(
            "localhost", server->port(), TlsSettings{ServerCertificates::shared().caFile});
        ASSERT_TRUE(connectByUpdates(*conductor));
        conductor->registerPush(std::make_shared<TurnProcessingStartedPush>(receiver));
        conductor->registerPush(std::make_shared<TurnProcessingCompletedPush>(receiver));

        local.attach(conductor);
        // A constant seed makes the set-up of a game the same on each run.
        local.setupSeedSource = [] { return 41u; };
        logIn(ann);
    }
    void TearDown() override
    {
        // Goes first because it detaches the conductor from the local server before that
        // connection is closed further down.
        resetLocalServer();
        GameContext::instance()->reset();
        GameFlowState::instance()->rootScreen.reset();
        ClientSession::instance()->playerId = 0;
        ClientSession::instance()->viewedPlayerId = 0;
        ClientSession::instance()->bootCampMapId = 0;
        PlayerNames::instance()->clear();
        SessionRecords::instance()->stats = {};
        SessionRecords::instance()->inventory = {};
        GameLogger::instance()->enabled = true;
        // The terrain refers to the camera: it goes first.
        World::instance()->clear();
        currentCamera.reset();
        setCurrentMap(nullptr);
        // Both can be null: gtest runs TearDown even when an ASSERT in SetUp gave up before they
        // were made.
        if (conductor)
            conductor->close();
        if (server)
            server->stop();
    }

    static void logIn(uint32_t playerId)
    {
        // The login is spread over three singletons: ids in ClientSession, name and rank in
        // PlayerNames, rank and decks in SessionRecords. The deck has an empty middle slot, which
        // tests expect back unchanged.
        ClientSession::instance()->playerId = playerId;
        ClientSession::instance()->viewedPlayerId = playerId;
        PlayerNames::instance()->setName(playerId, "Ann", annRank);
        SessionRecords::instance()->stats.rank = annRank;
        SessionRecords::instance()->inventory.decks = {{"Rush", {"airlift", "", "heal"}}};
    }

    static std::string bundledMap(const std::string& name)
    {
        // VX_SOURCE_DIR has to be set in the environment. A name without a file gives an empty
        // text here, not an error, so the failure shows up later when the map is used.
        std::ifstream in(std::string(std::getenv("VX_SOURCE_DIR")) + "/data/maps/" + name + ".bp2");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The whole state kept in a record, read back.
    static std::unique_ptr<HexState> stateOf(const std::string& text)
    {
        // A text that cannot be read fails the test but still returns a state, so callers can
        // dereference the result without a check.
        auto state = std::make_unique<HexState>();
        EXPECT_TRUE(DocumentText::read(text, *state));
        return state;
    }

    // The results the test server received.
    std::vector<LocalGameResult> resultsSent() const
    {
        std::vector<LocalGameResult> results;
        for (const GameRequest& request : server->requests()) {
            if (request.method != "SendLocalGame")
                continue;
            // A fresh result per request keeps values of an earlier one from leaking in. It is
            // added even if reading failed, so the size equals the number of SendLocalGame
            // requests.
            LocalGameResult result;
            EXPECT_TRUE(LocalGameResult::read(request.body, result)) << request.body;
            results.push_back(result);
        }
        return results;
    }
    std::vector<std::string> methodsReceived() const
    {
        std::vector<std::string> methods;
        for (const GameRequest& request : server->requests())
            methods.push_back(request.method);
        return methods;
    }
    // Updates until the server has received that many requests.
    bool serverReceived(size_t count)
    {
        // The count covers requests of any method since the server started. A mission left at once
        // makes 2, GetMap and SendLocalGame; a game on a map file makes 1.
        return pumpUntil(*conductor, [&] { return server->requestCount() >= count; });
    }

    // Searches the whole trace so far, so a line written earlier in the same test matches too.
    bool traced(const std::string& line) { return graphics.trace().find(line) != std::string::npos; }

    GraphicsTestDevice graphics;
    // Installed while the fixture is constructed, thus before SetUp runs and before a game can
    // read the time.
    SharedClock& clock = SharedClock::install();
    BundledData data;
    OfflineGameServer gameServer;
    std::unique_ptr<TestGameServer> server;
    std::shared_ptr<SocketConductor> conductor;
    std::shared_ptr<LoggingReceiver> receiver = std::make_shared<LoggingReceiver>();
    LocalServer& local = *LocalServer::instance();
};

} // namespace vx::test
