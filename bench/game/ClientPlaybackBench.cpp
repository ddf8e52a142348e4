// Playback of a recorded turn of 200 units on the client's displays, headless: 100 units a side
// (light tanks, infantry and artillery) two hexes apart on a 20 x 20 field,
// one turn of fire recorded by the local game runner, then played back as the client does, frame
// by frame at 30 frames a second: the playback's step, the World's update, the windows' update
// (the health bars over the units) and the World's draw submitted to the renderer of a headless
// device that counts its calls. Units whose figures are not in the data yet are shown as plain
// boxes (as in the client playback tests). Release build, one core; the target is a frame under
// 4 ms.
#include "../graphics/CountingDevice.h"
#include "bench/support/FrontLineTurn.h"
#include "game/ClientPlayback.h"
#include "graphics/Renderer.h"
#include "world/MapCache.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int side = 20;
constexpr uint32_t mapId = 9001;

// The turn: the state before it and its playback, recorded once.
class BenchTurn : public vx::test::ClientPlayback {
    vx::bench::CountingDevice counting_;
    vx::test::DataFolder data_;

public:
    BenchTurn() : counting_(1024, 768)
    {
        // The bundled data, copied as the tests copy it.
        ::setenv("VX_SOURCE_DIR", VX_SOURCE_DIR, 0);
        if (!counting_.ok() || !loadData(data_) || !vx::WindowManager::instance()->createDeviceObjects())
            return;
        renderer.postProcessing = false;
        renderer.init(counting_.window, nullptr);
        ok_ = record() && (showTurn() || fail("the turn could not be shown"));
    }
    bool ok() const { return ok_; }

    // The turn shown again from its start.
    bool restart()
    {
        release();
        vx::MapCache::instance()->makeCurrent(mapId);
        return showTurn();
    }

    vx::Renderer renderer;

private:
    bool record()
    {
        vx::bench::FrontLineTurn recorded;
        if (!recorded.record(mapId, side))
            return fail(recorded.error);
        previousStateText = std::move(recorded.previousStateText);
        playbackText = std::move(recorded.playbackText);
        nextStateText = std::move(recorded.nextStateText);
        return playbackText.find("PlaybackShootUnit") != std::string::npos || fail("nobody fired");
    }

    bool fail(const std::string& why)
    {
        error = why;
        return false;
    }

    bool ok_ = false;
};

BenchTurn& turn()
{
    static BenchTurn made;
    return made;
}

void BM_ClientPlaybackFrame(benchmark::State& state)
{
    BenchTurn& t = turn();
    if (!t.ok()) {
        state.SkipWithError(t.error.empty() ? "no headless device or data" : t.error.c_str());
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        bool goesOn = false;
        if (!t.frame(goesOn)) {
            state.SkipWithError("the playback failed");
            return;
        }
        vx::World::instance()->draw(t.renderer);
        if (!t.renderer.render()) {
            state.SkipWithError("the frame failed");
            return;
        }
        ++frames;
        if (!goesOn) {
            state.PauseTiming();
            const bool again = t.restart();
            state.ResumeTiming();
            if (!again) {
                state.SkipWithError("the turn could not be shown again");
                return;
            }
        }
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ClientPlaybackFrame)->Unit(benchmark::kMicrosecond);

} // namespace
