// The game's window grown by a drag on an X server (run under xvfb-run, a 1280 x 1024 screen):
// each step the window resized by another client (as a window manager does) and the device reset
// to it, which shows the frame shown last stretched; a frame of the game's drawn and shown between
// some of the steps, as a loaded machine manages. "GrowingDrag" times the device's reset of each of
// 20 steps from 800 x 600 to 1280 x 1020 (manual time: the resize's round trip is the window
// manager's, not the game's); "WholeFramePresent" a whole frame's present at 1280 x 1024, which
// takes the copy of the frame the reset stretches from.
#include "graphics/Device.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/OffscreenDesktop.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace {

using namespace vx;

constexpr uint32_t red = 0xffff0000u;
constexpr uint32_t green = 0xff00ff00u;

// The game's window on the X server and its device, made once for the run (SDL's video is
// started once per process).
class GameWindow {
public:
    static GameWindow& instance()
    {
        static GameWindow game(800, 600);
        return game;
    }

private:
    GameWindow(int width, int height)
    {
        error_ = test::selectDesktop("x11");
        if (!error_.empty())
            return;
        platform::Window& window = platform::Platform::instance().window();
        if (!window.open("Vantorix", platform::Window::Style::Decorated, {0, 0, width, height}) ||
            !Device::instance()->startWindowed(window)) {
            error_ = "no window or device";
            return;
        }
        window.show();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        sdlWindow_ = dynamic_cast<platform::DesktopWindow&>(window).sdlWindow();
        if (!SDL_GetWindowWMInfo(sdlWindow_, &info) || info.subsystem != SDL_SYSWM_X11) {
            error_ = "not on an X server";
            return;
        }
        xWindow_ = info.info.x11.window;
        other_ = XOpenDisplay(nullptr);
    }

public:
    ~GameWindow()
    {
        if (other_)
            XCloseDisplay(other_);
    }
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    const std::string& error() const { return error_; }

    // Resized from outside; true once SDL holds the new size.
    bool resize(int width, int height)
    {
        XResizeWindow(other_, xWindow_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(other_, False);
        int held[2] = {};
        for (int pass = 0; pass < 200 && (held[0] != width || held[1] != height); ++pass) {
            SDL_PumpEvents();
            SDL_GetWindowSize(sdlWindow_, &held[0], &held[1]);
            if (held[0] != width || held[1] != height)
                SDL_Delay(2);
        }
        return held[0] == width && held[1] == height;
    }
    static bool reset(int width, int height)
    {
        const platform::PresentParameters& current = Device::instance()->presentParameters();
        return Device::instance()->resetDevice(width, height, current.backBufferFormat, false);
    }
    // Red on the left half, green on the right.
    static bool showFrame()
    {
        platform::GraphicsDevice& d = *Device::instance()->device();
        const int width = d.presentParameters().backBufferWidth;
        const int height = d.presentParameters().backBufferHeight;
        d.clear(platform::ClearFlags::Target | platform::ClearFlags::ZBuffer, red, 1.0f, 0);
        d.setDrawRegion(platform::Rect{width / 2, 0, width, height});
        d.clear(platform::ClearFlags::Target, green, 1.0f, 0);
        d.setDrawRegion(std::nullopt);
        return d.present() == platform::GraphicsResult::Ok;
    }

private:
    std::string error_;
    SDL_Window* sdlWindow_ = nullptr;
    ::Window xWindow_ = 0;
    Display* other_ = nullptr;
};

void GrowingDrag(benchmark::State& state)
{
    constexpr int steps = 20;
    GameWindow& game = GameWindow::instance();
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    double slowest = 0.0;
    double total = 0.0;
    for (auto _ : state) {
        if (!game.resize(800, 600) || !GameWindow::reset(800, 600) || !GameWindow::showFrame()) {
            state.SkipWithError("the window did not take its first size");
            return;
        }
        double seconds = 0.0;
        for (int step = 1; step <= steps; ++step) {
            const int width = 800 + 24 * step;
            const int height = 600 + 21 * step;
            if (!game.resize(width, height)) {
                state.SkipWithError("the window did not grow");
                return;
            }
            const auto start = std::chrono::steady_clock::now();
            const bool reset = GameWindow::reset(width, height);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!reset) {
                state.SkipWithError("reset failed");
                return;
            }
            seconds += took;
            slowest = std::max(slowest, took);
            if (step % 3 == 0)
                GameWindow::showFrame();
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ms_per_step"] = 1000.0 * total / static_cast<double>(steps * state.iterations());
    state.counters["slowest_step_ms"] = 1000.0 * slowest;
}
BENCHMARK(GrowingDrag)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void WholeFramePresent(benchmark::State& state)
{
    GameWindow& game = GameWindow::instance();
    if (!game.error().empty()) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    if (!game.resize(1280, 1024) || !GameWindow::reset(1280, 1024)) {
        state.SkipWithError("the window did not take its size");
        return;
    }
    for (auto _ : state)
        if (!GameWindow::showFrame()) {
            state.SkipWithError("present failed");
            return;
        }
}
BENCHMARK(WholeFramePresent)->Unit(benchmark::kMillisecond);

} // namespace
