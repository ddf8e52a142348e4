// One turn of an offline game on the bundled map "outpost", as the client plays it headless: the
// local submit, the conductor's update that gives the started push, and the update that processes
// the turn and gives the completed push. Thread CPU time per turn, release build; target: under
// 50 ms.
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "bench/support/ThreadCpuClock.h"
#include "brask/Camera.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/DocumentText.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "game/World.h"
#include "graphics/GraphicsTestDevice.h"
#include "tessera/SocketConductor.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "world/DefinedUnitFactory.h"
#include "world/HexMap.h"
#include "world/MapCache.h"
#include "world/NullOrder.h"
#include "world/Orders.h"
#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace vx;

void BM_LocalTurn(benchmark::State& state)
{
    const std::string data = std::string(VX_SOURCE_DIR) + "/data";
    ArchiveManager::instance()->setDataRoot(data);
    auto units = std::make_shared<DefinedUnitFactory>();
    if (!units->loadTables(std::make_shared<FileInput>(data + "/units.txt"))) {
        state.SkipWithError("no unit table");
        return;
    }
    PersistableFactory::instance()->addDefinedFactory(units);
    test::GraphicsTestDevice graphics;
    if (!graphics.start()) {
        state.SkipWithError("no device");
        return;
    }
    currentCamera = std::make_shared<Camera>();
    GameLogger::instance()->setSink(nullptr);
    ClientSession::instance()->playerId = 5;
    ClientSession::instance()->viewedPlayerId = 5;
    SessionRecords::instance()->inventory.decks = {{"Rush", {"airlift", "heal", "buff"}}};

    // No server: the offline game needs none.
    auto conductor = std::make_shared<SocketConductor>("127.0.0.1", 1);
    LocalServer& local = *LocalServer::instance();
    local.attach(conductor);
    local.setupSeedSource = [] { return 41u; };
    if (!local.startMap("outpost")) {
        std::fprintf(stderr, "%s\n", graphics.trace().c_str());
        state.SkipWithError("the game cannot start");
        return;
    }
    Orders idle;
    idle.orders.push_back(std::make_shared<NullOrder>());
    const std::string orders = DocumentText::write(idle);

    for (auto _ : state) {
        // Always the first turn of the same game.
        local.turns.resize(1);
        local.turnCount = 1;
        const auto start = bench::ThreadCpuClock::now();
        conductor->send(std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), nullptr, 0, 1, orders), false);
        conductor->update(false);
        conductor->update(false);
        state.SetIterationTime(std::chrono::duration<double>(bench::ThreadCpuClock::now() - start).count());
        if (local.turnCount != 2) {
            state.SkipWithError("the turn was not processed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());

    local.attach(nullptr);
    conductor->localGame = false;
    World::instance()->clear();
    currentCamera.reset();
    setCurrentMap(nullptr);
    PersistableFactory::instance()->clearDefinedFactories();
}
BENCHMARK(BM_LocalTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
