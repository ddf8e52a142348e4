// The game-state flow on a recorded turn of 200 units, headless with the client's unit displays:
// 100 units a side (light tanks, infantry and artillery) two hexes apart on a 20 x 20 field of the
// bundled tile set, one turn of fire recorded by the local game runner. Loading the player game
// state of the next turn with its playback (both states restored with their displays, the map
// from the cache with its terrain current), and collecting the turn's unit orders with 20 paths
// changed. The load is measured with the client's figures and without displays. Thread CPU time,
// release build; targets: the load under 30 ms, the collection under 20 ms.
#include "../graphics/CountingDevice.h"
#include "bench/support/FrontLineTurn.h"
#include "bench/support/ThreadCpuClock.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "game/ClientPlayback.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "ui/WindowManager.h"
#include "world/MapCache.h"
#include "world/NullDisplayFactory.h"
#include "world/UnitOrder.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int side = 20;
constexpr uint32_t mapId = 9002;
constexpr int changedPaths = 20;

class FlowTurn {
    vx::bench::CountingDevice counting_;
    vx::test::DataFolder data_;

public:
    FlowTurn() : counting_(1024, 768)
    {
        ::setenv("VX_SOURCE_DIR", VX_SOURCE_DIR, 0);
        vx::GameLogger::instance()->enabled = false;
        if (!counting_.ok() || !vx::test::ClientPlayback::loadData(data_))
            return;
        ok_ = record();
        if (!ok_)
            return;
        vx::ClientSession::instance()->playerId = 1;
        vx::ClientSession::instance()->viewedPlayerId = 1;
        vx::GameContext::instance()->gameId = 1;
        vx::createGameStates(std::make_shared<vx::UnitDisplayFactoryClient>());
        vx::GameFlowState::instance()->mapLoader = std::make_unique<vx::MapLoader>(nullptr);
    }
    bool ok() const { return ok_; }
    bool load() { return vx::loadGameState(playbackText, 2, nextStateText, previousStateText); }

    std::string error;
    std::string previousStateText;
    std::string playbackText;
    std::string nextStateText;

private:
    bool record()
    {
        vx::bench::FrontLineTurn recorded;
        if (!recorded.record(mapId, side, "tiles/temperate"))
            return fail(recorded.error);
        previousStateText = std::move(recorded.previousStateText);
        playbackText = std::move(recorded.playbackText);
        nextStateText = std::move(recorded.nextStateText);
        return !playbackText.empty() || fail("no playback");
    }

    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }

    bool ok_ = false;
};

FlowTurn& turn()
{
    static FlowTurn made;
    return made;
}

// Argument 1: the client's unit figures and health bars; 0: no displays (the flow's own work).
void BM_LoadGameState(benchmark::State& state)
{
    FlowTurn& t = turn();
    if (!t.ok()) {
        state.SkipWithError(t.error.empty() ? "no headless device or data" : t.error.c_str());
        return;
    }
    if (state.range(0) != 0)
        vx::createGameStates(std::make_shared<vx::UnitDisplayFactoryClient>());
    else
        vx::createGameStates(std::make_shared<vx::NullDisplayFactory>());
    for (auto _ : state) {
        const auto start = vx::bench::ThreadCpuClock::now();
        if (!t.load()) {
            state.SkipWithError("the state could not be loaded");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(vx::bench::ThreadCpuClock::now() - start).count());
        // The frames between two loads let go of the health bars the load closed, as the game's do.
        for (int frame = 0; frame < 3; ++frame)
            vx::WindowManager::instance()->update(1.0f / 30.0f);
    }
    state.counters["units"] = static_cast<double>(vx::GameContext::instance()->editState->units.size());
    // What the loads leave behind: top-level windows and objects of the World.
    state.counters["windows"] = static_cast<double>(vx::WindowManager::instance()->root()->getChildren().size());
    state.counters["objects"] = static_cast<double>(vx::World::instance()->gameObjects.size());
}
BENCHMARK(BM_LoadGameState)->Arg(0)->Arg(1)->ArgName("figures")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CollectUnitOrders(benchmark::State& state)
{
    FlowTurn& t = turn();
    if (!t.ok() || !t.load()) {
        state.SkipWithError(t.error.empty() ? "the state could not be loaded" : t.error.c_str());
        return;
    }
    // The first units of the player get a path one hex on.
    int changed = 0;
    for (const auto& unit : vx::GameContext::instance()->editState->units) {
        if (unit->playerId != 1 || changed == changedPaths)
            continue;
        unit->path = {unit->position.neighbour(5)};
        ++changed;
    }
    size_t orders = 0;
    for (auto _ : state) {
        const auto start = vx::bench::ThreadCpuClock::now();
        orders = vx::collectUnitOrders().size();
        state.SetIterationTime(std::chrono::duration<double>(vx::bench::ThreadCpuClock::now() - start).count());
    }
    state.counters["orders"] = static_cast<double>(orders);
}
BENCHMARK(BM_CollectUnitOrders)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
