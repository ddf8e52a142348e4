// The time from a process's start to its first presented frame on Mesa, 1280 x 1024: the client
// ("--map outpost" through the game's start-up, which shows the window with a frame of one colour
// as soon as its device is made) beside the floor program (its window made, one clear and
// swap presented). Each run is a fresh process, this program started again for one of the two;
// the parent times it from its start to the byte it writes once the frame is presented. The
// client writes a second byte at the first frame of its first screen (after the rest of start-up,
// the window's showing and a pass), timed too. Client and floor alternate in pairs; goal: the
// median of the pairs' ratios (client's first frame / floor's) at most 1.2.
//
// The video driver is offscreen unless VX_BENCH_VIDEODRIVER names another (x11 under Xvfb).
#include "bench/app/FloorWindow.h"
#include "bench/app/OutpostClient.h"
#include "bench/app/ProgramCopy.h"
#include "graphics/Renderer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vx;

constexpr double goal = 1.2;
constexpr int pairs = 7;
// What a started copy of this program makes, and where it tells that its frame is presented.
constexpr const char* roleVariable = "VX_FIRST_FRAME_ROLE";
constexpr const char* signalVariable = "VX_FIRST_FRAME_FD";
constexpr const char* childName = "ClientFirstFrame/child";

// Waits for the frame drawn so far to reach the window, as the floor's frame does.
void finishDrawing()
{
    using FinishFunction = void(APIENTRY*)();
    if (const auto finish = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish")))
        finish();
}

// Tells the parent a frame is presented: one byte on the descriptor it named. Before anything is
// torn down, which is not the start's cost.
bool tellPresented()
{
    const int fd = std::atoi(std::getenv(signalVariable));
    const char byte = 'f';
    return write(fd, &byte, 1) == 1;
}

// The client started as the game starts it, on the named video driver, told to the parent twice:
// at its first presented frame (the window in the login page's background colour, before the long work of
// start-up), and at the first frame of its first screen; false when it does not get there.
bool clientFirstFrame()
{
    vx::test::PlatformGuard guard;
    if (const std::string failure = vx::test::selectDesktop(vx::bench::videoDriver()); !failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return false;
    }
    auto output = std::make_unique<platform::HeadlessDebugOutput>();
    const platform::HeadlessDebugOutput& trace = *output;
    platform::Platform::instance().setDebugOutput(std::move(output));
    platform::Platform::instance().setClock(std::make_unique<platform::ManualClock>());
    vx::test::ClientRun run;
    run.begin();
    platform::Platform::instance().settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    ClientStartUp& client = run.make({"--map", "outpost"});
    // The window at the floor's size before the device is made on it, as a full screen of that
    // size would be: the device is not made again when the window shows.
    if (!client.openWindow())
        return false;
    platform::Platform::instance().window().place({0, 0, vx::bench::frameWidth, vx::bench::frameHeight});
    if (!client.openDevice() || trace.text().find("first frame shown") == std::string::npos)
        return false;
    finishDrawing();
    if (!tellPresented())
        return false;
    if (!client.initializeClient())
        return false;
    client.showWindow();
    // The first pass draws: no frame was drawn before it to be the same as.
    if (!client.runPass() || Renderer::instance()->framesSkipped() != 0)
        return false;
    finishDrawing();
    return tellPresented();
}

bool floorFirstFrame()
{
    vx::bench::FloorWindow floor;
    if (!floor.ready())
        return false;
    floor.frame();
    return tellPresented();
}

// In a started copy: the role's first frame, and the process ends at once.
void child(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string role = std::getenv(roleVariable);
        const bool presented = role == "client" ? clientFirstFrame() : floorFirstFrame();
        std::fflush(stdout);
        _exit(presented ? 0 : 2);
    }
}

// Registered only in a started copy, which names it alone.
const bool childRegistered = [] {
    if (std::getenv(roleVariable) && std::getenv(signalVariable))
        benchmark::RegisterBenchmark(childName, child)->Iterations(1);
    return true;
}();

// Seconds from starting a copy of this program for `role` to each of the `count` bytes it sends;
// empty when it sent fewer or failed.
std::vector<double> timeFirstFrame(const char* role, size_t count)
{
    const auto start = std::chrono::steady_clock::now();
    vx::bench::ProgramCopy copy(childName, signalVariable, {{roleVariable, role}});
    if (!copy.started())
        return {};
    std::vector<double> seconds;
    pollfd wait{copy.answer(), POLLIN, 0};
    char byte = 0;
    while (seconds.size() < count && poll(&wait, 1, 120000) == 1 && read(copy.answer(), &byte, 1) == 1) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds.push_back(took.count());
    }
    if (!copy.succeeded() || seconds.size() < count)
        seconds.clear();
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void firstFrame(benchmark::State& state)
{
    std::vector<double> client;
    std::vector<double> screen;
    std::vector<double> floor;
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            const std::vector<double> c = timeFirstFrame("client", 2);
            const std::vector<double> f = timeFirstFrame("floor", 1);
            if (c.empty() || f.empty()) {
                state.SkipWithError(c.empty() ? "the client's first frames did not come" : "the floor's first frame did not come");
                return;
            }
            client.push_back(c[0]);
            screen.push_back(c[1]);
            floor.push_back(f[0]);
            ratios.push_back(c[0] / f[0]);
        }
    }
    const double ratio = median(ratios);
    state.counters["clientSeconds"] = median(client);
    state.counters["clientScreenSeconds"] = median(screen);
    state.counters["floorSeconds"] = median(floor);
    state.counters["ratio"] = ratio;
    state.counters["goalMet"] = ratio <= goal ? 1.0 : 0.0;
    std::printf("first frame: client %.3f s (its first screen %.3f s), floor %.3f s (medians of %d pairs), median ratio "
                "%.2f; goal <= %.1f: %s\n",
        median(client), median(screen), median(floor), pairs, ratio, goal, ratio <= goal ? "met" : "NOT MET");
}
BENCHMARK(firstFrame)->Name("ClientFirstFrame")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
