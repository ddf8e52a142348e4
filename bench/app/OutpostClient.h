#pragma once

// The client program of "--map outpost" as the client benchmarks run it: SDL's offscreen driver (or the run's),
// a 1280 x 1024 window, turn 2's editing reached on the manual clock.
#include "app/ClientRun.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "platform/SystemClock.h"
#include "platform/desktop/audio/SdlAudioDevice.h"
#include "support/OffscreenDesktop.h"
#include "support/PlatformGuard.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace vx::bench {

constexpr int frameWidth = 1280;
constexpr int frameHeight = 1024;
// One frame of a 60 Hz display on the manual clock.
constexpr uint64_t frameMicroseconds = 16667;

// The benchmarks' video driver: offscreen unless the run names another (x11 under Xvfb, to measure
// as a player's window is); the floor and the client are both made on it.
inline const char* videoDriver()
{
    const char* driver = std::getenv("VX_BENCH_VIDEODRIVER");
    return driver && *driver ? driver : "offscreen";
}

// Under an X server (Xvfb) the run keeps one connection to the display from its first window to its
// end: the server resets when its last connection closes, and refuses the next case's window
// meanwhile ("x11 not available"). SDL counts its starts, so the floor's and the client's own
// start and stop of the video system then leave that one open. The offscreen driver has no server.
inline void keepDisplayOpen()
{
    if (std::string_view(videoDriver()) == "offscreen")
        return;
    static const bool open = [] {
        setenv("SDL_VIDEODRIVER", videoDriver(), 1);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    (void)open;
}

// The audio driver a player's machine opens, for the benchmarks that measure as a player meets the
// client: SDL's dummy driver (it plays into nothing, on an audio thread of its own as a sound card's
// driver does) unless the run names another in SDL_AUDIODRIVER.
inline const char* playerAudioDriver()
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && *driver ? driver : "dummy";
}

// The client of "--map outpost" on the benchmarks' video driver with a manual clock; whatever it set up
// is put back when it goes.
class OutpostClient {
public:
    // On the tests' silent audio device (sounds decoded, never mixed) unless `playerAudio`: then on
    // SDL's audio device and playerAudioDriver(), open as on a player's machine, its sounds mixed
    // on SDL's audio thread.
    explicit OutpostClient(bool playerAudio = false) : playerAudio_(playerAudio) {}
    OutpostClient(const OutpostClient&) = delete;
    OutpostClient& operator=(const OutpostClient&) = delete;
    ~OutpostClient()
    {
        if (begun_)
            run.end();
    }

    // Starts the client and brings it to turn 2's editing, then lets the camera settle for a
    // second of frames; false, with the reason in failure, when it does not get there.
    bool start()
    {
        keepDisplayOpen();
        if (failure = vx::test::selectDesktop(videoDriver()); !failure.empty())
            return false;
        auto manual = std::make_unique<platform::ManualClock>();
        clock_ = manual.get();
        platform::Platform::instance().setClock(std::move(manual));
        run.begin();
        begun_ = true;
        if (playerAudio_) {
            setenv("SDL_AUDIODRIVER", playerAudioDriver(), 1);
            platform::Platform::instance().setAudio(std::make_unique<platform::SdlAudioDevice>());
        }
        platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
        if (!run.start({"--map", "outpost"})) {
            failure = "the client did not start";
            return false;
        }
        if (playerAudio_ && !platform::Platform::instance().audio().isOpen()) {
            failure = std::string("no audio device opened on SDL's ") + playerAudioDriver() + " driver";
            return false;
        }
        platform::Platform::instance().window().place({0, 0, frameWidth, frameHeight});
        run.client->showWindow();
        if (!run.playFirstTurn(*clock_)) {
            failure = "turn 2 of outpost was not reached";
            return false;
        }
        const platform::Rect client = platform::Platform::instance().window().clientRect();
        const auto& screen = GameFlowState::instance()->rootScreen;
        if (client.width() != frameWidth || client.height() != frameHeight || !screen ||
            screen->currentMode() != GameUiMode::EditTurn) {
            failure = "not editing outpost's turn in a 1280 x 1024 window";
            return false;
        }
        for (int i = 0; i < 60; ++i) {
            clock_->advanceUs(frameMicroseconds);
            run.client->runPass();
        }
        return true;
    }

    // start, the benchmark skipped with the reason when it fails.
    bool start(benchmark::State& state)
    {
        if (start())
            return true;
        state.SkipWithError(failure.c_str());
        return false;
    }

    // The manual clock the client started on, unless useSystemClock replaced it.
    platform::ManualClock& clock() { return *clock_; }

    // The machine's clock from now on, as a player's client runs on. The client's frame timer
    // counts in its clock's ticks: it starts again on the new clock, or every frame would measure
    // the two clocks' difference (the longest frame the client allows, a second).
    void useSystemClock()
    {
        clock_ = nullptr;
        platform::Platform::instance().setClock(std::make_unique<platform::SystemClock>());
        run.client->app->restartFrameTimer();
    }

    std::string failure;

private:
    vx::test::PlatformGuard guard_;
    platform::ManualClock* clock_ = nullptr;
    bool playerAudio_ = false;
    bool begun_ = false;

public:
    vx::test::ClientRun run;
};

} // namespace vx::bench
