// The launcher: checks for an update of the game, fetches and starts its installer, or starts
// the client.
#include "LaunchArguments.h"
#include "Launcher.h"

#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

int main(int argc, char** argv)
{
    using namespace vx;
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    launcher::LauncherSetup setup;
    setup.launchUrl = launcher::launchUrlFromArguments(args);
    std::error_code failed;
    setup.programPath = std::filesystem::read_symlink("/proc/self/exe", failed).string();
    setup.currentFolder = std::filesystem::current_path(failed).string();
    // Once the platform runs (the trace's lines are stamped with its clock) and this launcher is
    // the only one: a second start leaves the running one's trace alone.
    setup.traceToStateFolder = true;

    platform::registerDesktopBackend();
    try {
        platform::Platform::select(platform::Backend::Desktop);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "launcher: %s\n", error.what());
        return 1;
    }
    return launcher::Launcher(std::move(setup)).run();
}
