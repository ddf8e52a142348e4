// The game as a player meets it, measured from outside its process: the game program itself
// ("--map outpost", the release build beside this benchmark, or the one VX_BENCH_GAME names, so
// that two trees' games are measured by the same program in turn) started on the X display as a player starts it (full screen on a
// 1280 x 1024 screen, an audio device open on SDL's dummy driver unless SDL_AUDIODRIVER names
// another, its own settings and caches), played by the pointer through the X server's test
// extension: the map's title, the deck page and the first turn's dialog clicked through, then at
// every turn's editing the order menu's Buy button (the headquarters selected, its ring turning)
// and a second later its Submit, turn after turn. The resident set of the game's process is read
// five seconds after the Buy click at the first turn's editing, at turn 3's and at turn 30's: a
// first start (cold) at most 160 MB at each, a later one (warm) at most 152 MB, and turn 30 within
// 10 % of turn 3.
//
// "cold" starts with the game's program cache and Mesa's shader cache empty, as a first start on a
// machine does; "warm" first runs the game to its first turn's editing with the headquarters
// selected, so that both caches hold what the game compiles. Mesa keeps its cache below the
// account's home folder whatever HOME says: the run gives it a folder of its own
// (MESA_SHADER_CACHE_DIR).
//
// The idle case: the game left at its first turn's editing with the headquarters selected (its ring
// turning), the pointer resting on the Buy button; the process's CPU time over six windows of five
// seconds each, as shares of a core: at most 0.1.
//
// The first start's extra: what the game holds at its first turn more on a first start than on a
// later one, against the same extra of a floor that makes the game's own programs (read from the
// game's program cache) in a bare window, compiled the first time and loaded from their binaries
// the next (bench/app/ProgramsFloor.cpp).
//
// With VX_BENCH_SMAPS naming a folder, each reading of the memory cases also copies the game's
// /proc/<pid>/smaps there ("<warm|cold>-turn<N>.smaps"), for the table of its memory by owner
// (scripts/memory_owners).
//
// Needs an X server: run under xvfb-run (the command in
// docs/performance.md); elsewhere the cases are skipped.
#include "bench/app/ResidentSet.h"
#include "support/PointerGame.h"
#include "support/TempDir.h"
#include "support/XServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using vx::bench::residentBytes;
using vx::test::PointerGame;

constexpr int firstTurn = 3;
constexpr int lastTurn = 30;
constexpr double allowedGrowth = 0.10;
// In megabytes of 10^6 bytes.
constexpr double coldGoalMB = 160.0;
constexpr double warmGoalMB = 152.0;

// The process's CPU time (user and system) in seconds; negative once it has ended.
double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which is in parentheses and may hold spaces.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double user = 0.0;
    double system = 0.0;
    // State is field 3; user and system time are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::atof(field.c_str());
        else if (i == 15)
            system = std::atof(field.c_str());
    }
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The turn of the last game state the game received, from its trace; 0 before the first.
int tracedTurn(const std::string& trace)
{
    constexpr std::string_view said = "player game state received for turn ";
    const size_t at = trace.rfind(said);
    return at == std::string::npos ? 0 : std::atoi(trace.c_str() + at + said.size());
}

// The game measured: VX_BENCH_GAME's, else this build's.
std::string gameProgram()
{
    const char* named = std::getenv("VX_BENCH_GAME");
    return named && *named ? named : vx::test::clientProgram();
}

// The game's mappings copied where VX_BENCH_SMAPS names, under that name.
void keepMappings(pid_t pid, const std::string& name)
{
    const char* folder = std::getenv("VX_BENCH_SMAPS");
    if (!folder || !*folder)
        return;
    std::filesystem::create_directories(folder);
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::ofstream copy(std::filesystem::path(folder) / (name + ".smaps"));
    copy << smaps.rdbuf();
}

// A game's folders for its settings, caches and trace; Mesa's cache among them.
std::map<std::string, std::string> cacheFolders(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "mesa");
    const char* audio = std::getenv("SDL_AUDIODRIVER");
    return {{"MESA_SHADER_CACHE_DIR", (folder / "mesa").string()},
        {"SDL_AUDIODRIVER", audio && *audio ? audio : "dummy"}};
}

// What every case stands on: the X server with its test extension, and one folder for the game's
// settings, caches and trace. Without the X server the case is skipped, saying why.
class PlayerRun {
public:
    explicit PlayerRun(benchmark::State& state) : state_(state)
    {
        if (!x.ready())
            state.SkipWithError("needs an X server with its test extension: run under xvfb-run");
    }
    bool ready() const { return x.ready(); }

    // The game started and brought to its first turn's editing; null, the case skipped with what
    // did not come (after `which`), when it does not get there.
    std::unique_ptr<PointerGame> startGame(const std::string& which = "")
    {
        auto game = std::make_unique<PointerGame>(x, here, environment, gameProgram());
        if (const std::string failed = game->reachTurnEditing(); !failed.empty()) {
            state_.SkipWithError((which + failed).c_str());
            return nullptr;
        }
        return game;
    }
    // The order menu's Buy clicked (the headquarters selected, its ring turning), then `settle`;
    // the game's resident set after it.
    double select(PointerGame& game, std::chrono::seconds settle)
    {
        x.click(PointerGame::orderBuy);
        std::this_thread::sleep_for(settle);
        return residentBytes(game.process().pid());
    }
    // The game stopped and its trace gone, so that the next game's trace is its own.
    void stop(PointerGame& game)
    {
        game.process().stop();
        std::filesystem::remove(here / "trace.txt");
    }

    vx::test::XServer x;
    vx::test::TempDir folder;
    const std::filesystem::path here = std::filesystem::canonical(folder.path());
    const std::map<std::string, std::string> environment = cacheFolders(here);

private:
    benchmark::State& state_;
};

void gameMemory(benchmark::State& state, bool warm)
{
    PlayerRun run(state);
    if (!run.ready())
        return;
    vx::test::XServer& x = run.x;
    if (warm) {
        const auto warming = run.startGame("the warming run: ");
        if (!warming)
            return;
        run.select(*warming, 5s);
        run.stop(*warming);
    }

    std::map<int, double> resident;
    int turn = 0;
    for (auto _ : state) {
        const auto started = run.startGame();
        if (!started)
            return;
        PointerGame& game = *started;
        turn = tracedTurn(game.traced());
        const int measuredFirst = turn;
        while (true) {
            const bool measured = turn == measuredFirst || turn == firstTurn || turn == lastTurn;
            const double bytes = run.select(game, measured ? 5s : 1s);
            if (measured) {
                resident[turn] = bytes;
                keepMappings(game.process().pid(), std::string(warm ? "warm" : "cold") + "-turn" + std::to_string(turn));
            }
            if (turn >= lastTurn || !game.process().running())
                break;
            // The turn submitted; its playback watched to the next turn's editing, the mission
            // dialogs that hold it closed as they come.
            x.click(PointerGame::orderSubmit);
            const int before = turn;
            const bool next = vx::test::waitFor(
                [&] {
                    if (vx::test::waitFor([&] { return tracedTurn(game.traced()) > before && game.editing(); }, 8s))
                        return true;
                    if (!game.process().running())
                        return false;
                    x.click(PointerGame::missionClose);
                    return false;
                },
                180s);
            if (!next)
                break;
            // A dialog can open as the editing shows: look again a moment later.
            std::this_thread::sleep_for(1s);
            if (!game.editing())
                x.click(PointerGame::missionClose);
            turn = tracedTurn(game.traced());
        }
        run.stop(game);
    }
    if (turn != lastTurn || !resident.count(firstTurn) || !resident.count(lastTurn)) {
        state.SkipWithError(("turn " + std::to_string(lastTurn) + "'s editing was not reached (the last: turn " +
                                std::to_string(turn) + ")")
                                .c_str());
        return;
    }
    double highest = 0.0;
    for (const auto& [at, bytes] : resident) {
        state.counters["rssTurn" + std::to_string(at) + "MB"] = bytes / 1e6;
        highest = std::max(highest, bytes);
    }
    const double growth = resident[lastTurn] / resident[firstTurn] - 1.0;
    state.counters["growth"] = growth;
    const double goalMB = warm ? warmGoalMB : coldGoalMB;
    const bool small = highest / 1e6 <= goalMB;
    state.counters["goalMet"] = small && growth <= allowedGrowth ? 1.0 : 0.0;
    std::printf("the game's resident set, %s caches, the headquarters selected: ", warm ? "warm" : "cold");
    for (const auto& [at, bytes] : resident)
        std::printf("turn %d %.1f MB; ", at, bytes / 1e6);
    std::printf("turn %d to %d %+.1f %%, goal within %.0f %%: %s; goal at most %.0f MB: %s\n", firstTurn, lastTurn,
        growth * 100.0, allowedGrowth * 100.0, growth <= allowedGrowth ? "met" : "NOT MET", goalMB,
        small ? "met" : "NOT MET");
}
void idleSelected(benchmark::State& state)
{
    constexpr int windows = 6;
    constexpr auto window = 5s;
    constexpr double goal = 0.1;
    PlayerRun run(state);
    if (!run.ready())
        return;
    std::vector<double> shares;
    for (auto _ : state) {
        const auto started = run.startGame();
        if (!started)
            return;
        PointerGame& game = *started;
        // The notices of the turn faded, the selection's panels built.
        run.select(game, 10s);
        for (int i = 0; i < windows; ++i) {
            const auto start = std::chrono::steady_clock::now();
            const double before = cpuSeconds(game.process().pid());
            std::this_thread::sleep_for(window);
            const double after = cpuSeconds(game.process().pid());
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
            if (before < 0.0 || after < 0.0 || !game.process().running()) {
                state.SkipWithError("the game ended while it was measured");
                return;
            }
            shares.push_back((after - before) / wall.count());
        }
        if (!game.says("selected unit")) {
            state.SkipWithError("the Buy button selected no unit");
            return;
        }
        run.stop(game);
    }
    const double highest = *std::max_element(shares.begin(), shares.end());
    double sum = 0.0;
    std::printf("the game idle with the headquarters selected, share of a core in %d windows of %lld s:", windows,
        static_cast<long long>(window.count()));
    for (const double share : shares) {
        std::printf(" %.3f", share);
        sum += share;
    }
    std::printf("; goal at most %.2f: %s\n", goal, highest <= goal ? "met" : "NOT MET");
    state.counters["meanShare"] = sum / static_cast<double>(shares.size());
    state.counters["highestShare"] = highest;
    state.counters["goalMet"] = highest <= goal ? 1.0 : 0.0;
}

// The floor's resident sets after its window and after its programs, from its printed line.
struct FloorReading {
    double window = 0.0;
    double programs = 0.0;
    int made = 0;
};
FloorReading programsFloor(const char* how, const std::filesystem::path& programCache, const std::string& mesaCache)
{
    vx::test::ChildProcess floor(VX_PROGRAMS_FLOOR, {how, programCache.string()},
        {{"SDL_VIDEODRIVER", "x11"}, {"MESA_SHADER_CACHE_DIR", mesaCache}});
    FloorReading reading;
    const auto line = floor.readLine(std::chrono::seconds(120));
    if (line)
        std::sscanf(line->c_str(), "window %lf programs %lf made %d", &reading.window, &reading.programs, &reading.made);
    return reading;
}

// What a first start holds more than a later one, the game's against the floor's that makes the
// same programs: the game started with both caches empty and then again with both filled, each to
// its first turn's editing with the headquarters selected; then the floor, its programs compiled
// from their sources with Mesa's cache empty, and again loaded from their binaries with it filled.
void firstStartExtra(benchmark::State& state)
{
    PlayerRun run(state);
    if (!run.ready())
        return;
    const std::filesystem::path& here = run.here;
    double cold = 0.0;
    double warm = 0.0;
    FloorReading compiled;
    FloorReading loaded;
    for (auto _ : state) {
        for (double* reading : {&cold, &warm}) {
            const auto game = run.startGame();
            if (!game)
                return;
            *reading = run.select(*game, 5s);
            run.stop(*game);
        }
        const auto programs = here / "cache" / "Vantorix" / "programs";
        std::filesystem::create_directories(here / "floor-mesa");
        compiled = programsFloor("source", programs, (here / "floor-mesa").string());
        loaded = programsFloor("binary", programs, (here / "floor-mesa").string());
    }
    if (compiled.made == 0 || loaded.made != compiled.made) {
        state.SkipWithError("the floor made none of the game's programs, or not all of them both ways");
        return;
    }
    const double gameExtra = cold - warm;
    const double floorExtra = compiled.programs - loaded.programs;
    state.counters["gameColdMB"] = cold / 1e6;
    state.counters["gameWarmMB"] = warm / 1e6;
    state.counters["floorCompiledMB"] = compiled.programs / 1e6;
    state.counters["floorLoadedMB"] = loaded.programs / 1e6;
    std::printf("a first start holds more than a later one: the game %.1f MB (%.1f against %.1f MB); the floor "
                "making the same %d programs %.1f MB (compiled %.1f, loaded %.1f MB; its window alone %.1f and "
                "%.1f MB)\n",
        gameExtra / 1e6, cold / 1e6, warm / 1e6, compiled.made, floorExtra / 1e6, compiled.programs / 1e6,
        loaded.programs / 1e6, compiled.window / 1e6, loaded.window / 1e6);
}

BENCHMARK(firstStartExtra)->Name("PlayerGame/memory/firstStartExtra")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(idleSelected)->Name("PlayerGame/idleSelected")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(gameMemory, warm, true)->Name("PlayerGame/memory/warm")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(gameMemory, cold, false)->Name("PlayerGame/memory/cold")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
