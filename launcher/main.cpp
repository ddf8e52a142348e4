// The launcher: checks for an update of the game, fetches and starts its installer, or starts
// the client.
#include "LaunchArguments.h"
#include "Launcher.h"
#include "LauncherTrace.h"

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

    platform::registerDesktopBackend();
    try {
        platform::Platform::select(platform::Backend::Desktop);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "launcher: %s\n", error.what());
        return 1;
    }
    // As soon as the trace can be written (its lines are stamped with the platform's clock).
    launcher::openLauncherTrace();
    return launcher::Launcher(std::move(setup)).run();
}
