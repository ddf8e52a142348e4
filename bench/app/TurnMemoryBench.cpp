// The client's memory over a whole offline game on Mesa (SDL's offscreen driver, a 1280 x 1024
// window): "--map outpost" played as a player who submits every turn as it comes, each turn's
// playback watched to the next turn's editing. The resident set at turn 3's editing and at turn
// 30's must be within 10 % of each other (nothing the client keeps grows from turn to turn), and
// neither may pass 150 MB. The run prints both and the verdicts, and beside them the floor
// program's resident set (its window made and a second of frames drawn, in a fresh copy of this
// program): the share of the process that is not the client's own. The selected case selects the
// headquarters at every turn's editing, as the order menu's Buy button does, and lets its ring
// turn for a second first: the selection's panels, and the frames drawn over the ring's region
// alone, which keep a copy of the whole frame's colour; at most 160 MB then. The client opens its
// audio device as on a player's machine (SDL's dummy driver unless SDL_AUDIODRIVER names another):
// its sounds are decoded into the mixer's buffers and mixed on SDL's audio thread throughout. Beside
// the resident sets the run prints the heap's figures and the decoded sounds held, which tell a
// change of the client's own memory from the driver's and the library's.
#include "app/game/SubmitTurn.h"
#include "app/GameApp.h"
#include "app/game/GameStateFunctions.h"
#include "audio/SoundManager.h"
#include "bench/app/FloorWindow.h"
#include "bench/app/OutpostClient.h"
#include "bench/app/ProgramCopy.h"
#include "bench/app/ResidentSet.h"
#include "graphics/Renderer.h"
#include "support/OffscreenDesktop.h"
#include "support/ShownMissionDialogs.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

using namespace vx;

constexpr int32_t firstTurn = 3;
constexpr int32_t lastTurn = 30;
constexpr double allowedGrowth = 0.10;
// The most the client may hold at either turn, in megabytes of 10^6 bytes; with a unit selected.
constexpr double residentGoalMB = 150.0;
constexpr double selectedResidentGoalMB = 160.0;

using vx::bench::residentBytes;

// The C library's heap at a moment, over every thread's arena, in bytes: what the program holds in
// it, what was freed and the library keeps for the next allocations (resident where it was
// touched, until a trim gives it back), and the blocks in mappings of their own.
struct HeapFigures {
    double used = 0.0;
    double free = 0.0;
    double mapped = 0.0;

    static HeapFigures now()
    {
        const struct mallinfo2 info = mallinfo2();
        return {static_cast<double>(info.uordblks), static_cast<double>(info.fordblks),
            static_cast<double>(info.hblkhd)};
    }
};

// The bytes of decoded sound the sound manager holds, playing or kept for the next play, and how
// many sounds.
std::pair<double, int> soundBytes()
{
    double bytes = 0.0;
    int sounds = 0;
    const SoundManager& sound = *SoundManager::instance();
    for (const auto& playing : sound.playing()) {
        bytes += playing.record.size;
        ++sounds;
    }
    for (const auto& kept : sound.cache()) {
        bytes += kept.size;
        ++sounds;
    }
    return {bytes, sounds};
}

// Where a started copy of this program writes the floor's resident set.
constexpr const char* floorVariable = "VX_FLOOR_MEMORY_FD";
constexpr const char* floorChildName = "OutpostTurnMemory/floor";

// In a started copy: the floor's window, 60 frames, its resident set written, and the process
// ends at once.
void floorChild(benchmark::State& state)
{
    for (auto _ : state) {
        double resident = 0.0;
        {
            vx::bench::FloorWindow floor;
            if (floor.ready()) {
                for (int i = 0; i < 60; ++i)
                    floor.frame();
                resident = residentBytes();
            }
        }
        const int fd = std::atoi(std::getenv(floorVariable));
        const std::string text = std::to_string(resident);
        const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written && resident > 0.0 ? 0 : 2);
    }
}

// Registered only in a started copy, which names it alone.
const bool floorChildRegistered = [] {
    if (std::getenv(floorVariable))
        benchmark::RegisterBenchmark(floorChildName, floorChild)->Iterations(1);
    return true;
}();

// The floor program's resident set in bytes, measured in a fresh copy of this program; 0 when it
// told none.
double floorResidentBytes()
{
    vx::bench::ProgramCopy copy(floorChildName, floorVariable);
    if (!copy.started())
        return 0.0;
    std::string text;
    char buffer[64];
    for (ssize_t got = 0; (got = read(copy.answer(), buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    return copy.succeeded() && !text.empty() ? std::atof(text.c_str()) : 0.0;
}

void turnMemory(benchmark::State& state, bool selected)
{
    // First, while this process has no window of its own.
    const double floor = floorResidentBytes();
    vx::bench::OutpostClient outpost(true);
    if (!outpost.start(state))
        return;
    vx::test::ClientRun& run = outpost.run;
    platform::ManualClock& manual = outpost.clock();
    double first = 0.0;
    double last = 0.0;
    HeapFigures firstHeap;
    HeapFigures lastHeap;
    std::pair<double, int> lastSounds;
    const auto turn = [] { return GameContext::instance()->turnNumber; };
    const auto clientState = [&] { return run.client->app->clientState(); };
    const uint64_t regionFramesBefore = Renderer::instance()->regionFrames();
    // The headquarters selected and a second of frames, its ring turning.
    const auto select = [&] {
        if (!selected)
            return;
        run.client->app->focusOnHeadquarters(true);
        for (int i = 0; i < 60; ++i) {
            manual.advanceUs(vx::bench::frameMicroseconds);
            run.client->runPass();
        }
    };
    for (auto _ : state) {
        while (turn() < lastTurn && clientState() != ClientState::GameOver) {
            const int32_t before = turn();
            const bool next = SubmitTurn().run() == ActOutcome::awaiting && run.passUntil(manual, [&] {
                vx::test::closeShownMissionDialogs();
                return (turn() > before && clientState() == ClientState::EditTurn) ||
                    clientState() == ClientState::GameOver;
            }, 3000);
            if (!next)
                break;
            if (clientState() == ClientState::EditTurn)
                select();
            if (turn() == firstTurn && clientState() == ClientState::EditTurn) {
                first = residentBytes();
                firstHeap = HeapFigures::now();
            }
        }
        last = residentBytes();
        lastHeap = HeapFigures::now();
        lastSounds = soundBytes();
    }
    const bool reached = turn() == lastTurn && clientState() == ClientState::EditTurn && first > 0.0;
    if (!reached) {
        state.SkipWithError("the game did not reach turn 30's editing");
        return;
    }
    const uint64_t regionFrames = Renderer::instance()->regionFrames() - regionFramesBefore;
    if (selected && regionFrames == 0) {
        state.SkipWithError("no frame was drawn over the selection ring's region alone");
        return;
    }
    const double growth = last / first - 1.0;
    state.counters["rssTurn3MB"] = first / 1e6;
    state.counters["rssTurn30MB"] = last / 1e6;
    state.counters["growth"] = growth;
    state.counters["rssFloorMB"] = floor / 1e6;
    state.counters["regionFrames"] = static_cast<double>(regionFrames);
    const double goalMB = selected ? selectedResidentGoalMB : residentGoalMB;
    const bool small = std::max(first, last) / 1e6 <= goalMB;
    state.counters["goalMet"] = growth <= allowedGrowth && small ? 1.0 : 0.0;
    const char* audioDriver = SDL_GetCurrentAudioDriver();
    std::printf("resident set%s: turn %d %.1f MB, turn %d %.1f MB (%+.1f %%); goal within %.0f %%: %s; "
                "goal at most %.0f MB: %s; the floor program %.1f MB; audio on SDL's %s driver\n",
        selected ? " with the headquarters selected" : "", firstTurn, first / 1e6, lastTurn, last / 1e6,
        growth * 100.0, allowedGrowth * 100.0,
        growth <= allowedGrowth ? "met" : "NOT MET", goalMB, small ? "met" : "NOT MET", floor / 1e6,
        audioDriver ? audioDriver : "(none)");
    std::printf("  the heap at turn %d: %.1f MB held, %.1f MB free, %.1f MB in blocks of their own; at turn %d: "
                "%.1f, %.1f and %.1f MB\n",
        firstTurn, firstHeap.used / 1e6, firstHeap.free / 1e6, firstHeap.mapped / 1e6, lastTurn,
        lastHeap.used / 1e6, lastHeap.free / 1e6, lastHeap.mapped / 1e6);
    std::printf("  decoded sounds at turn %d: %d, %.2f MB\n", lastTurn, lastSounds.second, lastSounds.first / 1e6);
}
BENCHMARK_CAPTURE(turnMemory, alone, false)
    ->Name("OutpostTurnMemory")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(turnMemory, selected, true)
    ->Name("OutpostTurnMemory/selected")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace
