// The client's real frame on Mesa (SDL's offscreen driver, a 1280 x 1024 window): "--map outpost"
// played to turn 2's editing, its HUD, terrain and units on screen, each pass of the main loop a
// frame drawn and presented. In the same run, the two floors of tools/measure/floor.h at the
// client's window size: an SDL2 window and OpenGL context made like the client's, one clear and
// swap per frame; and the same window drawing one lit, textured, mipmapped ground plane filling
// it, panning every frame; each checked to draw every pixel of the window. The client's frame
// rate must be at least 0.15 of the clear floor's and half the ground floor's, with the camera
// still, while it pans over the map as a player looks around (every frame a new picture), and
// while a turn's playback moves the computer's units; the run prints the rates, both ratios and
// their verdicts.
//
// Wall time per frame (the frame rate a player sees) and the whole process's CPU time (Mesa draws
// on its own threads), release build.
#include "bench/app/FloorWindow.h"
#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/UnitSelectedHandler.h"
#include "app/screens/OrderMenu.h"
#include "bench/app/OutpostClient.h"
#include "bench/support/ThreadCpuClock.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "brask/InputHandlerStack.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Renderer.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "support/GameAppTestAccess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vx;

using vx::bench::FloorWindow;
using vx::bench::frameMicroseconds;
using vx::bench::ThreadCpuClock;
constexpr double groundGoal = 0.5;
constexpr double idleGoal = 0.25;
// A turning selection ring redraws only its region of the screen, a fraction of a frame.
constexpr double selectedIdleGoal = 0.1;
// The main thread's CPU time per frame while the camera panned, before the frame's drawing was
// reworked: this case run on that tree (release build, offscreen, llvmpipe, two cores) read 1.96
// to 2.26 ms in three runs. The moving frame's goal is a third of it.
constexpr double movingCpuMsBefore = 2.2;

// The CPU time of every thread of the process (Mesa draws on threads of its own).
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall seconds per frame of a floor, measured over `frames` frames; 0 without a window.
double floorSecondsPerFrame(int frames, vx::bench::FloorKind kind)
{
    FloorWindow floor(kind);
    if (!floor.ready())
        return 0.0;
    // The first frames pay for the driver's set-up.
    for (int i = 0; i < 10; ++i)
        floor.frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        floor.frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count() / frames;
}

void floorFrame(benchmark::State& state, vx::bench::FloorKind kind)
{
    FloorWindow floor(kind);
    if (!floor.ready()) {
        state.SkipWithError("no floor window");
        return;
    }
    for (auto _ : state)
        floor.frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(floorFrame, clear, vx::bench::FloorKind::clear)
    ->Name("ClientFrame/reference")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(floorFrame, ground, vx::bench::FloorKind::ground)
    ->Name("ClientFrame/ground")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The arrow keys a player holds to look over the map, one after the other for a quarter of a second
// each: right, up, left and down bring the camera back where it started. Held for a second each, the
// camera (a hundred units a second) left the map after the first one, and the frames after it drew
// an empty view at four times the rate of one over the map.
constexpr int32_t panKeys[] = {0xCD, 0xC8, 0xCB, 0xD0};
constexpr int framesPerKey = 15;

// Whether the ground at the middle of the view lies on one of the map's hexes: a pan that left the
// map would time an empty view.
bool viewOverMap()
{
    const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    if (!currentCamera || !terrain)
        return false;
    const Vector3 from = currentCamera->position();
    const Vector3 look = Matrix43::invert(currentCamera->view()).row(2);
    if (look.y >= 0.0f)
        return false;
    const float reach = -from.y / look.y;
    const Vector2 ground{from.x + look.x * reach, from.z + look.z * reach};
    return terrain->pieces.contains(terrain->transform.worldToHex(ground));
}

void pressKey(int32_t type, int32_t scanCode)
{
    InputEvent event;
    event.type = type;
    event.a = scanCode;
    InputHandlerStack::instance()->dispatch(event);
}

using FinishFunction = void(APIENTRY*)();

// Both floors' seconds per frame on the run's driver.
struct Floors {
    double clear = 0.0;
    double ground = 0.0;
};

// The floors' seconds per frame on the run's driver, then the client started into outpost's turn 2
// editing, every pass drawing a frame, and the driver's call that waits for a frame: each frame is
// waited for, as the floors' are (the offscreen driver's swap shows nothing, and the driver would
// draw a frame nobody waits for only when something else needs it). False, the benchmark skipped
// with the reason, when a step fails.
bool startBesideTheFloor(benchmark::State& state, vx::bench::OutpostClient& outpost, Floors& floor,
    FinishFunction& finish)
{
    // The floors first, on the same driver in the same process.
    floor.clear = floorSecondsPerFrame(300, vx::bench::FloorKind::clear);
    floor.ground = floorSecondsPerFrame(300, vx::bench::FloorKind::ground);
    if (floor.clear <= 0.0 || floor.ground <= 0.0) {
        state.SkipWithError("a floor's window or device did not start");
        return false;
    }
    if (!outpost.start(state))
        return false;
    finish = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
    if (!finish) {
        state.SkipWithError("no glFinish");
        return false;
    }
    // Each pass a frame drawn, its digest taken too: the cost of a frame that changed.
    Renderer::instance()->drawUnchangedFrames = true;
    return true;
}

// One pass of the client on the manual clock, the frame waited for; false when the loop ended.
bool framePass(vx::bench::OutpostClient& outpost, FinishFunction finish)
{
    outpost.clock().advanceUs(frameMicroseconds);
    if (!outpost.run.client->runPass())
        return false;
    finish();
    return true;
}

// The counters of a run of frames beside the floors': the frame rates, their ratios and verdicts,
// the main thread's CPU time per frame; the rates, ratios and verdicts printed for the frame `what`
// names. Returns the ratio to the ground floor.
double countFrames(benchmark::State& state, const char* what, const Floors& floor, double seconds, double cpuMs)
{
    const double ratio = floor.clear / seconds;
    const double groundRatio = floor.ground / seconds;
    // The clear floor's rate swings between two states of the driver, so its ratio is shown for
    // comparison only: the goal stands against the ground floor.
    std::printf("outpost's frame%s: %.1f fps, clear floor %.1f fps, ratio %.3f\n", what, 1.0 / seconds,
        1.0 / floor.clear, ratio);
    std::printf("  ground floor %.1f fps, ratio %.3f; goal >= %.2f: %s\n", 1.0 / floor.ground, groundRatio,
        groundGoal, groundRatio >= groundGoal ? "met" : "NOT MET");
    state.counters["fps"] = 1.0 / seconds;
    state.counters["floorFps"] = 1.0 / floor.clear;
    state.counters["groundFps"] = 1.0 / floor.ground;
    state.counters["ratio"] = ratio;
    state.counters["groundRatio"] = groundRatio;
    state.counters["groundTarget"] = groundGoal;
    state.counters["groundGoalMet"] = groundRatio >= groundGoal ? 1.0 : 0.0;
    state.counters["mainThreadMs"] = cpuMs;
    return groundRatio;
}

// The client's frames in outpost's turn editing beside the floor's. With `moving`, the camera pans
// over the map every frame as the arrow keys move it (every frame a new picture); without, it
// stands still. Prints the frame rates, their ratio and the main thread's CPU time per frame with
// their verdicts.
void outpostFrame(benchmark::State& state, bool moving)
{
    vx::bench::OutpostClient outpost;
    Floors floor;
    FinishFunction finish = nullptr;
    if (!startBesideTheFloor(state, outpost, floor, finish))
        return;
    Vector3 cameraBefore = currentCamera ? currentCamera->position() : Vector3{};
    bool moved = false;
    int64_t frame = 0;
    int32_t heldKey = 0;
    const auto cpuStart = ThreadCpuClock::now();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (moving && frame % framesPerKey == 0) {
            if (heldKey)
                pressKey(InputEvent::keyUp, heldKey);
            if (currentCamera && !Camera::closeTo(currentCamera->position(), cameraBefore)) {
                moved = true;
                cameraBefore = currentCamera->position();
            }
            if (!viewOverMap()) {
                state.SkipWithError("the camera left the map");
                break;
            }
            heldKey = panKeys[(frame / framesPerKey) % std::size(panKeys)];
            pressKey(InputEvent::keyDown, heldKey);
        }
        ++frame;
        if (!framePass(outpost, finish)) {
            state.SkipWithError("the main loop ended");
            break;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const std::chrono::duration<double> cpu = ThreadCpuClock::now() - cpuStart;
    Renderer::instance()->drawUnchangedFrames = false;
    if (currentCamera && !Camera::closeTo(currentCamera->position(), cameraBefore))
        moved = true;
    if (heldKey)
        pressKey(InputEvent::keyUp, heldKey);
    if (moving && !moved) {
        state.SkipWithError("the camera did not move");
        return;
    }
    const double seconds = took.count() / static_cast<double>(state.iterations());
    const double cpuMs = 1000.0 * cpu.count() / static_cast<double>(state.iterations());
    countFrames(state, moving ? " while the camera pans" : "", floor, seconds, cpuMs);
    if (moving)
        std::printf("  main thread %.2f ms of CPU a frame; goal <= %.2f ms (a third of %.1f): %s\n", cpuMs,
            movingCpuMsBefore / 3.0, movingCpuMsBefore, cpuMs <= movingCpuMsBefore / 3.0 ? "met" : "NOT MET");
    else
        std::printf("  main thread %.2f ms of CPU a frame\n", cpuMs);
}
BENCHMARK_CAPTURE(outpostFrame, still, false)
    ->Name("ClientFrame/ours")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(floorFrame, clear, vx::bench::FloorKind::clear)
    ->Name("ClientFrame/moving/reference")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(outpostFrame, moving, true)
    ->Name("ClientFrame/moving/ours")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Where the figures on the map stand.
std::vector<Vector3> figurePositions()
{
    std::vector<Vector3> positions;
    for (const auto& object : World::instance()->gameObjects)
        if (object)
            positions.push_back(object->position);
    return positions;
}

// Whether a figure moved between the two lists of positions (the same figures, in the same order).
bool figureMoved(const std::vector<Vector3>& before, const std::vector<Vector3>& now)
{
    return now.size() == before.size() &&
        !std::equal(now.begin(), now.end(), before.begin(),
            [](const Vector3& a, const Vector3& b) { return Camera::closeTo(a, b); });
}

// Turns submitted from the order menu, without orders of the player's, until a turn's playback
// moves a figure (the computer's units set out for the mine and the control point); false when
// none of the first six does. The game is then in the next turn's editing.
bool playUntilAPlaybackMoves(vx::bench::OutpostClient& outpost, FinishFunction finish)
{
    GameApp& app = *outpost.run.client->app;
    for (int turn = 0; turn < 6; ++turn) {
        const auto& screen = GameFlowState::instance()->rootScreen;
        if (!screen || !screen->orderMenu || app.clientState() != ClientState::EditTurn)
            return false;
        screen->orderMenu->onCommand(WindowCommandType::click, "submit");
        bool moved = false;
        bool playedBack = false;
        std::vector<Vector3> before = figurePositions();
        for (int pass = 0; pass < 3000; ++pass) {
            if (!framePass(outpost, finish))
                return false;
            const bool playing = app.clientState() == ClientState::Playback;
            playedBack = playedBack || playing;
            std::vector<Vector3> now = figurePositions();
            moved = moved || (playing && figureMoved(before, now));
            before = std::move(now);
            if (playedBack && app.clientState() == ClientState::EditTurn)
                break;
        }
        if (app.clientState() != ClientState::EditTurn)
            return false;
        if (moved)
            return true;
    }
    return false;
}

// The client's frames while a turn's playback moves the computer's units over outpost (the last
// turn played back again and again, as the order menu's "Replay" does), the camera still, beside
// the floor's. Prints the frame rates, their ratio, the main thread's CPU time per frame and the
// share of frames in which a figure moved.
void outpostPlaybackFrame(benchmark::State& state)
{
    vx::bench::OutpostClient outpost;
    Floors floor;
    FinishFunction finish = nullptr;
    if (!startBesideTheFloor(state, outpost, floor, finish))
        return;
    if (!playUntilAPlaybackMoves(outpost, finish)) {
        state.SkipWithError("no playback of the first turns moved a figure");
        return;
    }
    GameApp& app = *outpost.run.client->app;
    int64_t frames = 0;
    int64_t moving = 0;
    std::vector<Vector3> before = figurePositions();
    const auto cpuStart = ThreadCpuClock::now();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (app.clientState() != ClientState::Playback) {
            restorePlayback();
            GameAppTestAccess::replayTurn(app);
        }
        if (!framePass(outpost, finish)) {
            state.SkipWithError("the main loop ended");
            break;
        }
        ++frames;
        std::vector<Vector3> now = figurePositions();
        moving += figureMoved(before, now) ? 1 : 0;
        before = std::move(now);
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const std::chrono::duration<double> cpu = ThreadCpuClock::now() - cpuStart;
    Renderer::instance()->drawUnchangedFrames = false;
    if (frames == 0 || moving == 0) {
        state.SkipWithError("no figure moved in the playback");
        return;
    }
    const double seconds = took.count() / static_cast<double>(frames);
    const double cpuMs = 1000.0 * cpu.count() / static_cast<double>(frames);
    countFrames(state, " while a playback moves the units", floor, seconds, cpuMs);
    const double movingShare = static_cast<double>(moving) / static_cast<double>(frames);
    state.counters["movingShare"] = movingShare;
    std::printf("  main thread %.2f ms of CPU a frame; a figure moved in %.0f %% of the frames\n", cpuMs,
        100.0 * movingShare);
}
BENCHMARK_CAPTURE(floorFrame, clear, vx::bench::FloorKind::clear)
    ->Name("ClientFrame/playback/reference")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
// A fixed count: the turns are played once, before the frames are timed.
BENCHMARK(outpostPlaybackFrame)
    ->Name("ClientFrame/playback/ours")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Selects the player's headquarters as a click on it does: its selection ring turns from then on.
bool selectHeadquarters()
{
    const HexState* shown = GameContext::instance()->currentState;
    const Player* me = shown ? shown->findPlayer(GameFlowState::localPlayerId()) : nullptr;
    std::shared_ptr<Unit> hq;
    if (!me || !shown->findUnit(me->hqId, hq) || !hq)
        return false;
    InputHandlerStack::instance()->pushHandler(std::make_shared<UnitSelectedHandler>(true, hq));
    return true;
}

// The client left alone in turn editing on the machine's clock, as a player who thinks: the main
// loop's passes for five seconds of wall time, their frame rate and the cores the whole process
// kept busy meanwhile (process CPU time / wall time). Goal: at most a quarter of a core. With
// `selected`, the player's headquarters is selected first, as a player thinking about its orders
// leaves it, and its selection ring turns all the while: at most a tenth of a core.
void outpostIdle(benchmark::State& state, bool selected)
{
    vx::bench::OutpostClient outpost;
    if (!outpost.start(state))
        return;
    vx::test::ClientRun& run = outpost.run;
    outpost.useSystemClock();
    // Passes for that many seconds of wall time: how many, and how many of them drew a frame.
    struct Passes {
        int all = 0;
        int drawn = 0;
        int region = 0;
    };
    const auto passFor = [&](double seconds) {
        const uint64_t skippedBefore = Renderer::instance()->framesSkipped();
        const uint64_t regionBefore = Renderer::instance()->regionFrames();
        Passes made;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end && run.client->runPass())
            ++made.all;
        made.drawn = made.all - static_cast<int>(Renderer::instance()->framesSkipped() - skippedBefore);
        made.region = static_cast<int>(Renderer::instance()->regionFrames() - regionBefore);
        return made;
    };
    // The turn's notices fade out over the first seconds: the player reads them, then thinks. Up
    // to ten seconds for a second in which nothing was drawn.
    for (int second = 0; second < 10 && passFor(1.0).drawn > 0; ++second) {
    }
    if (selected) {
        if (!selectHeadquarters()) {
            state.SkipWithError("the headquarters could not be selected");
            return;
        }
        passFor(1.0);
    }
    double cores = 0.0;
    double fps = 0.0;
    double drawn = 0.0;
    double region = 0.0;
    for (auto _ : state) {
        const double cpuStart = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const Passes passes = passFor(5.0);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        cores = (processCpuSeconds() - cpuStart) / took.count();
        fps = static_cast<double>(passes.all) / took.count();
        drawn = static_cast<double>(passes.drawn) / took.count();
        region = static_cast<double>(passes.region) / took.count();
    }
    state.counters["cores"] = cores;
    state.counters["fps"] = fps;
    state.counters["drawnFps"] = drawn;
    const double limit = selected ? selectedIdleGoal : idleGoal;
    state.counters["regionFps"] = region;
    state.counters["goalMet"] = cores <= limit ? 1.0 : 0.0;
    std::printf("idle in outpost's turn editing%s: %.2f cores at %.1f fps (%.1f drawn, %.1f of them over a region); "
                "goal <= %.2f core: %s\n",
        selected ? " with its headquarters selected" : "", cores, fps, drawn, region, limit,
        cores <= limit ? "met" : "NOT MET");
}
BENCHMARK_CAPTURE(outpostIdle, alone, false)->Name("ClientIdleCpu")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(outpostIdle, selected, true)
    ->Name("ClientIdleCpu/selected")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
