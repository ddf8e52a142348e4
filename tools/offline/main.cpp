// vxoffline --map NAME [--seed N] [--turns N] [--players N] [--data PATH] [--trace FILE]: plays a
// whole offline game with a scripted player on every seat, printing one line per turn and the
// outcome.
#include "offline/OfflineData.h"
#include "offline/OfflineGame.h"
#include "offline/OfflineOptions.h"
#include "offline/OfflineReport.h"

#include "brask/Trace.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The archive packed beside the program or one folder up (where a build puts it), else a data
// folder in the current folder.
std::string defaultData(const char* program)
{
    const std::filesystem::path folder = std::filesystem::path(program).parent_path();
    for (const std::filesystem::path& archive : {folder / "Vantorix.bar", folder / ".." / "Vantorix.bar"}) {
        std::error_code code;
        if (std::filesystem::is_regular_file(archive, code))
            return archive.string();
    }
    return "data";
}

} // namespace

int main(int argc, char** argv)
{
    const std::string program = argc > 0 ? argv[0] : "vxoffline";
    vx::OfflineOptions options;
    std::string error;
    if (!vx::OfflineOptions::parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::fprintf(stderr, "vxoffline: %s\n%s", error.c_str(), vx::OfflineOptions::usage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", vx::OfflineOptions::usage(program).c_str());
        return 0;
    }
    if (!options.traceFile.empty())
        vx::Trace::instance()->logToFile(options.traceFile);
    const std::string data = options.data.empty() ? defaultData(program.c_str()) : options.data;
    if (!vx::OfflineData::load(data, error)) {
        std::fprintf(stderr, "vxoffline: %s\n", error.c_str());
        return 1;
    }

    vx::OfflineGame game;
    vx::OfflineGame::Settings settings;
    settings.map = options.map;
    settings.seed = options.seed;
    settings.turnLimit = options.turns;
    settings.players = options.players;
    if (!game.start(settings, error)) {
        std::fprintf(stderr, "vxoffline: %s\n", error.c_str());
        return 1;
    }
    const bool played = game.play(error, [](const vx::OfflineTurn& turn) {
        std::printf("%s\n", vx::OfflineReport::turnLine(turn).c_str());
    });
    std::printf("%s\n", vx::OfflineReport::outcomeLine(game.turns().back()).c_str());
    if (!played) {
        std::fprintf(stderr, "vxoffline: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
